// GlTextureCache: the GPU mirror of CPU textures, keyed by Texture::Id(). A texture is
// uploaded whole the first time it is used (or when its size changes); after that only
// its dirty rectangle goes up (glTexSubImage2D), and the dirty rectangle is cleared.
// Render textures drawn by a camera get a framebuffer with a depth buffer here too.
//
// Entries whose texture has been destroyed are freed by Sweep(). Needs the GL context
// current for every call.
#pragma once

#include "platform/render/Texture.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace voralind {

class RenderTexture;

class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache() = default;
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Creates the shared 1 × 1 textures; false when GL refuses.
    bool Init();
    void Release();
    // The context is gone with every GL object in it: drop the names without GL calls.
    // Textures go up again whole from their texels the next time they are drawn.
    void Forget();

    // The GL texture holding texture's current texels (uploading what changed); the
    // white texture for null or a texture without texels.
    GLuint Bind(const TexturePtr& texture);
    GLuint White() const { return _white; }
    // A sampler object for the texture's filter and wrap mode (forceRepeat: always repeat).
    GLuint Sampler(const Texture* texture, bool forceRepeat) const;

    // A framebuffer drawing into target (its texels uploaded first), with a depth buffer.
    GLuint Framebuffer(const std::shared_ptr<RenderTexture>& target);
    // After a camera drew into target's framebuffer: its texels become the GPU's picture.
    void ReadBack(RenderTexture& target);

    // Frees the GL objects of textures that no longer exist.
    void Sweep();

    // Statistics for tests: texels sent to the GPU since the last reset; textures held.
    int64_t UploadedTexels() const { return _uploadedTexels; }
    size_t HeldTextures() const { return _entries.size(); }
    void ResetStatistics() { _uploadedTexels = 0; }

private:
    struct Entry {
        std::weak_ptr<Texture> texture;
        GLuint id = 0;
        int width = 0;
        int height = 0;
        uint64_t version = 0;
        GLuint framebuffer = 0;
        GLuint depth = 0;
    };

    void Upload(Texture& texture, Entry& entry);
    void FreeEntry(Entry& entry);

    std::unordered_map<uint64_t, Entry> _entries;
    GLuint _white = 0;
    GLuint _samplers[2][3] = {}; // [point, linear][repeat, clamp, mirror]
    int64_t _uploadedTexels = 0;
};

} // namespace voralind
