/*
 * Keeps GL copies of CPU textures up to date by comparing version numbers, and sends only what
 * changed. Bind finds or makes the entry for a texture and lets Upload bring it up to date;
 * Framebuffer builds on Bind to make the texture drawable, and ReadBack carries the drawn picture
 * back to the CPU side. Filtering and wrapping live in six shared sampler objects, made by Init,
 * which has to run first. Entries hold weak references, so they never keep a texture alive, and
 * their GL objects stay until Sweep or Release frees them.
 */
#include "platform/render/gl/GlTextureCache.h"

#include "platform/core/Log.h"
#include "platform/render/RenderTexture.h"

namespace voralind {

bool GlTextureCache::Init()
{
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    const uint8_t white[4] = {255, 255, 255, 255};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The order is the index Sampler uses: 0 repeat, 1 clamp, 2 mirror. Change both together.
    const GLenum wraps[3] = {GL_REPEAT, GL_CLAMP_TO_EDGE, GL_MIRRORED_REPEAT};
    for (int linear = 0; linear < 2; ++linear) {
        for (int w = 0; w < 3; ++w) {
            GLuint& s = _samplers[linear][w];
            glGenSamplers(1, &s);
            const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
            glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, filter);
            glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, filter);
            glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GLint(wraps[w]));
            glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GLint(wraps[w]));
        }
    }
    // glGetError also reports errors raised before this function, so Init expects a clean error
    // state on entry.
    return _white != 0 && glGetError() == GL_NO_ERROR;
}

void GlTextureCache::Release()
{
    for (auto& [id, entry] : _entries) {
        FreeEntry(entry);
    }
    _entries.clear();
    if (_white) {
        glDeleteTextures(1, &_white);
        _white = 0;
    }
    for (auto& row : _samplers) {
        for (GLuint& s : row) {
            if (s) {
                glDeleteSamplers(1, &s);
                s = 0;
            }
        }
    }
}

// Sizes and versions go along with the names, so the next Bind meets an entry with id 0 and takes
// Upload's whole-texture path.
void GlTextureCache::Forget()
{
    _entries.clear();
    _white = 0;
    for (auto& row : _samplers) {
        for (GLuint& s : row) {
            s = 0;
        }
    }
}

// Returns a name and does not promise that it is bound: Upload binds the texture only when it has
// something to send. The caller binds the result itself. Textures without texels get the white one
// and no entry.
GLuint GlTextureCache::Bind(const TexturePtr& texture)
{
    if (!texture || !texture->IsCreated() || texture->Width() <= 0 || texture->Height() <= 0) {
        return _white;
    }
    Entry& entry = _entries[texture->Id()];
    // An empty weak_ptr counts as expired, so this also fills in an entry that operator[] has just
    // created.
    if (entry.texture.expired()) {
        entry.texture = texture;
    }
    Upload(*texture, entry);
    return entry.id;
}

// Without a texture this gives linear and clamp. forceRepeat overrides the wrap mode but keeps the
// filter, and MirrorOnce shares the mirrored repeat sampler.
GLuint GlTextureCache::Sampler(const Texture* texture, bool forceRepeat) const
{
    int linear = 1;
    int wrap = 1;
    if (texture) {
        linear = texture->GetFilterMode() == FilterMode::Point ? 0 : 1;
        switch (texture->WrapMode()) {
        case TextureWrapMode::Repeat: wrap = 0; break;
        case TextureWrapMode::Clamp: wrap = 1; break;
        case TextureWrapMode::Mirror:
        case TextureWrapMode::MirrorOnce: wrap = 2; break;
        }
    }
    if (forceRepeat) {
        wrap = 0;
    }
    return _samplers[linear][wrap];
}

// Has three outcomes: a whole upload for a new or resized texture, nothing when the versions
// match, or else the dirty rectangle alone.
void GlTextureCache::Upload(Texture& texture, Entry& entry)
{
    const int w = texture.Width();
    const int h = texture.Height();
    const std::span<const Color32> pixels = texture.Pixels32();
    if (entry.id == 0 || entry.width != w || entry.height != h) {
        if (entry.id == 0) {
            glGenTextures(1, &entry.id);
        }
        // A depth buffer of the old size no longer fits the colour texture. Zeroing it also tells
        // Framebuffer to build and attach a new one.
        if (entry.depth) {
            glDeleteRenderbuffers(1, &entry.depth);
            entry.depth = 0;
        }
        glBindTexture(GL_TEXTURE_2D, entry.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // Sampling state comes from sampler objects; these only make the texture complete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        entry.width = w;
        entry.height = h;
        entry.version = texture.Version();
        _uploadedTexels += int64_t(w) * h;
        texture.ClearDirtyRect();
        return;
    }
    if (entry.version == texture.Version()) {
        return;
    }
    // Clipped to the texture, since GL rejects an update that reaches outside its storage and the
    // pointer below would leave the texels.
    const RectInt dirty = texture.DirtyRect().Intersect({0, 0, w, h});
    if (!dirty.IsEmpty()) {
        glBindTexture(GL_TEXTURE_2D, entry.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, w);
        // With a width of 100 and a dirty rectangle at x 10, y 5, reading starts at texel 510, and
        // the row length set above makes each following row start 100 texels later.
        glTexSubImage2D(GL_TEXTURE_2D, 0, dirty.x, dirty.y, dirty.width, dirty.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.data() + size_t(dirty.y) * size_t(w) + size_t(dirty.x));
        // Row length is global GL state; left at w, it would skew later uploads that expect
        // tightly packed rows.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        _uploadedTexels += int64_t(dirty.width) * dirty.height;
    }
    texture.ClearDirtyRect();
    entry.version = texture.Version();
}

// Leaves the returned framebuffer bound. A result of 0 means the target cannot be drawn into, and
// as 0 also names the default framebuffer, callers must check it before drawing. target must not
// be null.
GLuint GlTextureCache::Framebuffer(const std::shared_ptr<RenderTexture>& target)
{
    if (!target->IsCreated()) {
        target->Create();
    }
    const GLuint texture = Bind(target);
    if (texture == _white) {
        return 0;
    }
    Entry& entry = _entries[target->Id()];
    if (!entry.framebuffer) {
        glGenFramebuffers(1, &entry.framebuffer);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, entry.framebuffer);
    // No depth buffer means the entry is new or was resized by Upload, so this also decides when
    // the attachments are made.
    if (!entry.depth) {
        glGenRenderbuffers(1, &entry.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, entry.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, entry.width, entry.height);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, entry.depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("render", Concat("Cannot draw into the texture \"", target->Name(), "\""));
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return 0;
        }
    }
    return entry.framebuffer;
}

// Does nothing for a target that has not been through Framebuffer.
void GlTextureCache::ReadBack(RenderTexture& target)
{
    auto it = _entries.find(target.Id());
    if (it == _entries.end() || !it->second.framebuffer) {
        return;
    }
    Entry& entry = it->second;
    glBindFramebuffer(GL_FRAMEBUFFER, entry.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    const std::span<Color32> texels = target.PixelsForReadback();
    // glReadPixels writes width times height texels without knowing the span's length, so the
    // sizes must agree first.
    if (texels.size() == size_t(entry.width) * size_t(entry.height)) {
        glReadPixels(0, 0, entry.width, entry.height, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    }
    // Taken after the texels are written, so the next Bind sees equal versions and does not send
    // the picture straight back to the GPU.
    entry.version = target.Version();
}

void GlTextureCache::Sweep()
{
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.texture.expired()) {
            FreeEntry(it->second);
            // erase returns the next entry, so the iterator is advanced by hand only in the other
            // branch.
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

void GlTextureCache::FreeEntry(Entry& entry)
{
    if (entry.framebuffer) {
        glDeleteFramebuffers(1, &entry.framebuffer);
    }
    if (entry.depth) {
        glDeleteRenderbuffers(1, &entry.depth);
    }
    if (entry.id) {
        glDeleteTextures(1, &entry.id);
    }
    // Clears the names so that freeing the same entry again deletes nothing.
    entry = Entry{};
}

} // namespace voralind
