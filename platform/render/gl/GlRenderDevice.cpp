/*
 * Draws cameras, billboards and screen quads with OpenGL ES 3, into a window's framebuffer or into
 * renderbuffers of its own. A frame sweeps the caches, runs one pass per camera in depth order,
 * then lays the screen quads on top. A pass collects items, sorts and draws them, adds billboards
 * and reads a target texture back. The shared state holds the GL names, the caches and two scratch
 * lists that are filled and emptied along the way. After a lost context the drawing calls return
 * early until ContextRestored has rebuilt the programs and buffers.
 */
#include "platform/render/gl/GlRenderDevice.h"

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/gl/EglContext.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlShaderLibrary.h"
#include "platform/render/gl/GlTextureCache.h"
#include "platform/render/Light.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderSettings.h"

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

namespace voralind {
namespace {

// Vertices of the streamed geometry (sprites, billboards, screen quads).
struct StreamVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    // Fed to attribute 3, where mesh draws supply a constant white instead.
    Vector4 color;
};

// Light for one pass. The defaults are also what billboards and screen quads send, because they go
// through the same uniform binding.
struct Lighting {
    // Points from the surface to the light, the reverse of the way the light shines.
    Vector3 towardsLight{0.0f, 1.0f, 0.0f};
    Vector3 color{1.0f};
    Vector3 ambient{0.4f};
};

// One sub-mesh (or sprite) to draw in a camera pass.
struct PassItem {
    ShaderKind kind = ShaderKind::Standard;
    // The raw pointers here are good for one pass: the renderer's material list and the mesh cache
    // own the objects, and the item list is cleared when the pass ends.
    const Material* material = nullptr;
    const GlMesh* mesh = nullptr;
    int subMesh = 0;
    Matrix4x4 model{1.0f};
    BlendMode blend = BlendMode::Opaque;
    int sortingOrder = 0;
    // From the camera to the renderer's transform position, not to its nearest surface; it orders
    // blended items.
    float distance = 0.0f;
    // Sprites: streamed quad instead of a mesh.
    bool isSprite = false;
    // Corners already in world space, so they are drawn with an identity model matrix.
    StreamVertex quad[4]{};
    TexturePtr mainTexture; // overrides the material's "_MainTex"
};

// Null means the material is missing or does not set the value, which callers must tell apart from
// a stored 0. The pointer leads into the material's own table, so use it before the material
// changes.
const float* FindFloat(const Material* m, std::string_view name)
{
    if (!m) {
        return nullptr;
    }
    auto it = m->Floats().find(name);
    return it == m->Floats().end() ? nullptr : &it->second;
}

// The length test comes first, because the subtraction would wrap round for a suffix longer than
// s.
bool EndsWith(std::string_view s, std::string_view suffix)
{
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Unset, empty and "0" mean no; other text means yes, including "false".
bool NoGlRequested()
{
    const char* v = std::getenv(NoGlEnvironmentVariable);
    return v && *v && std::string_view(v) != "0";
}

} // namespace

// Everything that belongs to one GL context, plus scratch memory kept between draws to save
// allocations. A GL name of 0 means "not made", and Release, Forget and BindScreen rely on that.
struct GlRenderDevice::State {
    // Kept after creation because ContextRestored needs to know whether to make its own context.
    GlRenderDeviceDef def;
    // Null for a window, whose context the host owns. Declared ahead of the caches, so it is
    // destroyed after them.
    std::unique_ptr<EglContext> context;
    std::string description;
    GlShaderLibrary shaders;
    GlTextureCache textures;
    GlMeshCache meshes;
    GLuint vertexArray = 0;
    GLuint streamBuffer = 0;
    GLuint streamIndexBuffer = 0;
    GLuint screenFramebuffer = 0;
    GLuint screenColor = 0;
    GLuint screenDepth = 0;
    // The size last bound by BindScreen; for an off-screen screen it is also the size of the
    // renderbuffers' storage.
    int screenWidth = 0;
    int screenHeight = 0;
    // Shader names already reported, so an unknown one is logged once and not on every draw.
    std::set<std::string, std::less<>> warnedShaders;
    bool warnedGlError = false;
    // The current pass's draw list: filled by CollectItems, sorted, drawn and cleared by
    // DrawCameraPass.
    std::vector<PassItem> items;
    // Quads waiting for DrawStream, four vertices each; DrawStream empties it after drawing.
    std::vector<StreamVertex> stream;
    float time = 0.0f;

    // Does nothing for a window device, so there the host has to have its context current before
    // calling in.
    void MakeCurrent()
    {
        if (context) {
            context->MakeCurrent();
        }
    }
    void BindScreen(Engine& engine);
    void DrawCameraPass(Engine& engine, Camera& camera);
    void CollectItems(Engine& engine, const Camera& camera);
    void DrawOne(const PassItem& item, const Matrix4x4& viewProjection, Vector3 cameraPosition,
                  const Lighting& lighting);
    void DrawBillboards(Engine& engine, const Camera& camera, const Matrix4x4& viewProjection);
    void DrawScreenQuads(Engine& engine);
    void BindMaterial(const GlProgram& program, const Material* material, const TexturePtr& mainTexture);
    void BindEngineUniforms(const GlProgram& program, const Matrix4x4& model, const Matrix4x4& viewProjection,
                            Vector3 cameraPosition, const Lighting& lighting, BlendMode blend);
    void DrawStream(GLenum mode);
    void SetBlend(BlendMode blend);
    ShaderKind KindFor(const Material* material);
    Lighting FindLighting(Engine& engine) const;
    void CheckErrors();
    // Makes the programs and the shared objects in the current context.
    bool Build(std::string& whyNot);
    void Release();
    void Forget();
    bool lost = false;
};

GlRenderDevice::GlRenderDevice(std::unique_ptr<State> state) : _state(std::move(state)) {}

// GL objects are deleted while their context is current. After a loss the names are already
// dropped, and no GL call may be made.
GlRenderDevice::~GlRenderDevice()
{
    Detach();
    if (!_state->lost) {
        _state->MakeCurrent();
        _state->Release();
    }
}

GlTextureCache& GlRenderDevice::Textures() { return _state->textures; }

std::string GlRenderDevice::Description() const { return _state->description; }

// Takes over the context, if one is given, and checks it before building anything. On failure it
// returns null with the reason in whyNot, and the context is destroyed along with the state.
std::unique_ptr<GlRenderDevice> GlRenderDevice::Create(const GlRenderDeviceDef& def,
                                                       std::unique_ptr<EglContext> context, std::string& whyNot)
{
    auto state = std::make_unique<State>();
    state->def = def;
    state->context = std::move(context);
    state->MakeCurrent();
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!version) {
        whyNot = "no OpenGL context";
        return nullptr;
    }
    int major = 0;
    // An OpenGL ES version string starts with "OpenGL ES" and the number: "OpenGL ES 3.2 ..."
    // yields 3 and passes. A desktop string such as "4.6.0 ..." does not match the prefix and is
    // refused whatever its number.
    if (std::sscanf(version, "OpenGL ES %d", &major) != 1 || major < 3) {
        whyNot = Concat("OpenGL ES 3.0 is needed, the context has \"", version, "\"");
        return nullptr;
    }
    state->description = Concat(version, " (", renderer ? renderer : "unknown renderer", ")");
    if (!state->Build(whyNot)) {
        return nullptr;
    }
    return std::unique_ptr<GlRenderDevice>(new GlRenderDevice(std::move(state)));
}

// Serves both first creation and restoration, so it expects the names to be 0 on entry. The
// off-screen framebuffer is not made here; BindScreen makes it once the screen size is known.
bool GlRenderDevice::State::Build(std::string& whyNot)
{
    if (!shaders.Build()) {
        whyNot = "the shaders did not build";
        // Release copes with a half-built state, because it skips the names that are still 0.
        Release();
        return false;
    }
    if (!textures.Init()) {
        whyNot = "textures cannot be made";
        Release();
        return false;
    }
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &streamBuffer);
    glGenBuffers(1, &streamIndexBuffer);
    return true;
}

// Drops the names without GL calls. They died with the old context, and deleting them in a new one
// could hit unrelated objects that were given the same numbers.
void GlRenderDevice::State::Forget()
{
    shaders.Forget();
    textures.Forget();
    meshes.Forget();
    vertexArray = streamBuffer = streamIndexBuffer = 0;
    screenFramebuffer = screenColor = screenDepth = 0;
    screenWidth = screenHeight = 0;
}

// Can be called repeatedly; only the first call after a working context does anything. The flag
// goes up first, and the caches forget their names before an owned context is destroyed.
void GlRenderDevice::ContextLost()
{
    State& s = *_state;
    if (s.lost) {
        return;
    }
    s.lost = true;
    s.Forget();
    if (s.context) {
        s.context.reset(); // takes every GL object with it, as a lost context does
    }
    Log::Message("render", "The OpenGL ES context was lost; drawing waits for a new one");
}

// Returns true at once when nothing was lost. On failure the device stays lost, so a later call
// can try again.
bool GlRenderDevice::ContextRestored()
{
    State& s = *_state;
    if (!s.lost) {
        return true;
    }
    std::string whyNot;
    // An off-screen device replaces its own context. A context left from an earlier failed attempt
    // is used again, and a window device relies on the host having made the new one current.
    if (s.def.offscreenScreen && !s.context) {
        s.context = EglContext::Create(whyNot);
        if (!s.context) {
            Log::Error("render", Concat("No new OpenGL ES context (", whyNot, "): nothing will be drawn"));
            return false;
        }
    }
    s.MakeCurrent();
    if (!glGetString(GL_VERSION) || !s.Build(whyNot)) {
        Log::Error("render", Concat("The new OpenGL ES context cannot draw (",
                                    whyNot.empty() ? "no context is current" : whyNot, ")"));
        // Nothing from the failed attempt may be mistaken for a live object at the next one.
        s.Forget();
        return false;
    }
    s.lost = false;
    // Lets the new context report its first error again.
    s.warnedGlError = false;
    CountRestoration();
    Log::Message("render", "Drawing again in a new OpenGL ES context; textures and meshes go up again");
    return true;
}

void GlRenderDevice::State::Release()
{
    meshes.Release();
    textures.Release();
    shaders.Release();
    // The two stream buffers are generated together, so one name stands for both; the same holds
    // for the framebuffer and its renderbuffers below.
    if (streamBuffer) {
        glDeleteBuffers(1, &streamBuffer);
        glDeleteBuffers(1, &streamIndexBuffer);
        streamBuffer = streamIndexBuffer = 0;
    }
    if (vertexArray) {
        glDeleteVertexArrays(1, &vertexArray);
        vertexArray = 0;
    }
    if (screenFramebuffer) {
        glDeleteFramebuffers(1, &screenFramebuffer);
        glDeleteRenderbuffers(1, &screenColor);
        glDeleteRenderbuffers(1, &screenDepth);
        screenFramebuffer = screenColor = screenDepth = 0;
    }
}

// Frame

void GlRenderDevice::RenderFrame(Engine& engine)
{
    State& s = *_state;
    if (s.lost) {
        return;
    }
    s.MakeCurrent();
    s.time = float(engine.Time());
    // Sweeping comes before drawing, while no pass holds pointers into the caches.
    s.textures.Sweep();
    s.meshes.Sweep();

    s.BindScreen(engine);
    // glClear obeys the scissor box and the depth mask, so both are reset first; otherwise part of
    // the picture or the old depth could survive from earlier draws.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Cameras are gathered afresh for each frame, so disabled or dying ones drop out without any
    // bookkeeping.
    std::vector<Camera*> cameras;
    for (Component* c : engine.AllComponents()) {
        if (c && !c->IsDestroyPending() && c->IsActiveAndEnabled()) {
            if (auto* camera = dynamic_cast<Camera*>(c)) {
                cameras.push_back(camera);
            }
        }
    }
    // Lower depth draws first and higher depth lands on top. The stable sort keeps cameras of
    // equal depth in the engine's component order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    for (Camera* camera : cameras) {
        s.DrawCameraPass(engine, *camera);
    }
    // Comes after the last camera, so overlay quads cover what the cameras drew on the screen.
    s.DrawScreenQuads(engine);
    s.CheckErrors();
}

void GlRenderDevice::RenderCamera(Engine& engine, Camera& camera)
{
    State& s = *_state;
    if (s.lost) {
        // The target keeps the picture it has: its texels are the game's copy.
        return;
    }
    s.MakeCurrent();
    s.time = float(engine.Time());
    // Without frames drawn (headless) this is the only place a dead scene's textures go.
    s.textures.Sweep();
    s.meshes.Sweep();
    s.DrawCameraPass(engine, camera);
    s.CheckErrors();
}

// Copies the screen into a new texture, or returns null while the context is lost. glReadPixels
// starts at the bottom row, which is also row 0 of a texture, so no flip is needed.
Texture2DPtr GlRenderDevice::ReadScreen()
{
    State& s = *_state;
    if (s.lost) {
        return nullptr;
    }
    s.MakeCurrent();
    Engine* engine = AttachedEngine() ? AttachedEngine() : Engine::Current();
    int w = s.screenWidth;
    int h = s.screenHeight;
    // Without an off-screen framebuffer the default one is read. Its size comes from the engine's
    // input, or from the current viewport when no engine is at hand.
    if (!s.def.offscreenScreen || !s.screenFramebuffer) {
        GLint viewport[4] = {};
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGetIntegerv(GL_VIEWPORT, viewport);
        const Vector2 size = engine ? engine->Input().ScreenSize() : Vector2(float(viewport[2]), float(viewport[3]));
        w = int(size.x);
        h = int(size.y);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, s.screenFramebuffer);
    }
    // Keeps at least one texel, so the buffer is not empty for a screen of size 0.
    w = std::max(w, 1);
    h = std::max(h, 1);
    std::vector<Color32> pixels(size_t(w) * size_t(h));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (Color32& p : pixels) {
        p.a = 255; // the screen is opaque whatever alpha the draws left
    }
    auto picture = std::make_shared<Texture2D>(w, h);
    picture->SetName("Screen");
    picture->SetPixels32(pixels);
    return picture;
}

// Makes the screen the draw target and sets the viewport to it. Fractions are cut off and sizes
// below 1 raised to 1, so 1280.7 by 0 becomes 1280 by 1.
void GlRenderDevice::State::BindScreen(Engine& engine)
{
    const Vector2 size = engine.Input().ScreenSize();
    const int w = std::max(1, int(size.x));
    const int h = std::max(1, int(size.y));
    if (!def.offscreenScreen) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        screenWidth = w;
        screenHeight = h;
        glViewport(0, 0, w, h);
        return;
    }
    // Storage is redone just when the size changes. The GL names are kept across a resize, and
    // glRenderbufferStorage replaces what they held.
    if (!screenFramebuffer || w != screenWidth || h != screenHeight) {
        if (!screenFramebuffer) {
            glGenFramebuffers(1, &screenFramebuffer);
            glGenRenderbuffers(1, &screenColor);
            glGenRenderbuffers(1, &screenDepth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, screenColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, screenDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, screenColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, screenDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("render", Concat("The headless screen (", w, " x ", h, ") cannot be drawn into"));
        }
        screenWidth = w;
        screenHeight = h;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
    glViewport(0, 0, w, h);
}

// Camera passes

void GlRenderDevice::State::DrawCameraPass(Engine& engine, Camera& camera)
{
    // Draws one camera into its target texture or, without one, onto the screen. It sets the state
    // it depends on itself, because the previous pass or the host may have left something else
    // behind.
    const RenderTexturePtr& target = camera.TargetTexture();
    if (target) {
        const GLuint framebuffer = textures.Framebuffer(target);
        // No framebuffer for the target means the pass is skipped, and the target's texels are not
        // read back.
        if (!framebuffer) {
            return;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, target->Width(), target->Height());
    } else {
        // Bound again for each camera, because an earlier one may have left its target texture
        // bound.
        BindScreen(engine);
    }
    glBindVertexArray(vertexArray);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    // Needed before the clear: with depth writes off, GL_DEPTH_BUFFER_BIT would clear nothing.
    glDepthMask(GL_TRUE);
    const Color bg = camera.BackgroundColor();
    switch (camera.ClearFlags()) {
    // Skybox is drawn as a plain clear with the background colour. The next two cases keep the
    // colours of earlier cameras, so later ones can be layered over them.
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
    }

    // Read from right to left: world to camera space, then camera to clip space.
    const Matrix4x4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    const Vector3 cameraPosition = camera.GetTransform().Position();
    const Lighting lighting = FindLighting(engine);

    // Comes after the vertex array is bound, because filling a mesh's index buffer changes the
    // element binding stored in that array.
    CollectItems(engine, camera);
    glEnable(GL_DEPTH_TEST);
    // Lets equal depth pass, so an extra material can draw the same sub-mesh again on top of
    // itself.
    glDepthFunc(GL_LEQUAL);
    // Opaque first, grouped by program; then blended ones by sorting order, far to near.
    std::stable_sort(items.begin(), items.end(), [](const PassItem& a, const PassItem& b) {
        // Blended items given as order 0 at distance 5, order 1 at distance 20 and order 0 at
        // distance 9 come out as 9, 5, 20: the sorting order decides first and distance breaks
        // ties. Opaque items ignore both, since the depth test settles what is in front.
        const bool ta = a.blend != BlendMode::Opaque;
        const bool tb = b.blend != BlendMode::Opaque;
        if (ta != tb) {
            return !ta;
        }
        if (!ta) {
            return a.kind < b.kind;
        }
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        return a.distance > b.distance;
    });
    for (const PassItem& item : items) {
        DrawOne(item, viewProjection, cameraPosition, lighting);
    }
    // The items point into the mesh cache and into materials, so they must not outlive the pass.
    items.clear();
    glDisable(GL_CULL_FACE);
    DrawBillboards(engine, camera, viewProjection);
    SetBlend(BlendMode::Opaque);
    glDepthMask(GL_TRUE);

    if (target) {
        // Runs after the billboards, so the copy holds the finished pass.
        textures.ReadBack(*target);
    }
}

// Picks the program for a material. No material means Standard, and an unknown name gets whatever
// KindOf returns for it.
ShaderKind GlRenderDevice::State::KindFor(const Material* material)
{
    if (!material) {
        return ShaderKind::Standard;
    }
    bool known = false;
    const ShaderKind kind = GlShaderLibrary::KindOf(material->ShaderName(), known);
    // insert reports true only for a name not seen before, which limits the warning to one per
    // shader name.
    if (!known && warnedShaders.insert(material->ShaderName()).second) {
        Log::Warning("render", Concat("Unknown shader \"", material->ShaderName(), "\": drawn as Standard"));
    }
    if (kind == ShaderKind::Plate) {
        // A plate spins when its speed is set and above 0; without the value, or at 0, it stays a
        // plain plate.
        const float* speed = FindFloat(material, "_Speed");
        if (speed && *speed > 0.0f) {
            return ShaderKind::SpinningPlate;
        }
    }
    return kind;
}

// Turns the active renderers on the camera's layers into draw items, with sprites as finished
// world-space quads and meshes as references to cached buffers. No test is made here for whether
// something lies in view.
void GlRenderDevice::State::CollectItems(Engine& engine, const Camera& camera)
{
    const Vector3 cameraPosition = camera.GetTransform().Position();
    const uint32_t mask = camera.CullingMask();
    items.clear();

    // Decides how a mesh item blends. A program with a blend mode of its own keeps it; otherwise
    // an opacity below 0.999, a shader name ending in "Transparent", or a marker with a
    // see-through base colour selects Alpha. An "_Opacity" of 0.5 blends, while 1.0 falls through
    // to the later tests.
    auto blendFor = [](ShaderKind kind, const Material* material, BlendMode own) {
        if (own != BlendMode::Opaque) {
            return own;
        }
        const float* opacity = FindFloat(material, "_Opacity");
        if (opacity && *opacity < 0.999f) {
            return BlendMode::Alpha;
        }
        if (material && EndsWith(material->ShaderName(), "Transparent")) {
            return BlendMode::Alpha;
        }
        if (kind == ShaderKind::Marker && material) {
            auto it = material->Colors().find("_BaseColor");
            if (it != material->Colors().end() && it->second.a < 0.999f) {
                return BlendMode::Alpha;
            }
        }
        return BlendMode::Opaque;
    };

    for (Component* c : engine.AllComponents()) {
        if (!c || c->IsDestroyPending() || !c->IsActiveAndEnabled()) {
            continue;
        }
        auto* renderer = dynamic_cast<Renderer*>(c);
        // The object's layer must have its bit set in the camera's mask, or this camera leaves the
        // renderer out.
        if (!renderer || (mask & LayerMask::Bit(c->GameObject().Layer())) == 0) {
            continue;
        }
        const Transform& transform = c->GetTransform();
        const Matrix4x4 model = transform.LocalToWorldMatrix();
        const float distance = glm::length(transform.Position() - cameraPosition);
        const std::vector<MaterialPtr>& materials = renderer->SharedMaterials();

        if (auto* sprite = dynamic_cast<SpriteRenderer*>(renderer)) {
            const SpritePtr& picture = sprite->GetSprite();
            if (!picture) {
                continue;
            }
            const Material* material = materials.empty() ? nullptr : materials[0].get();
            PassItem item;
            item.kind = material ? KindFor(material) : ShaderKind::Sprite;
            // Covers both a Standard material and an unknown shader that fell back to Standard: a
            // sprite is drawn with the sprite program instead.
            if (item.kind == ShaderKind::Standard) {
                item.kind = ShaderKind::Sprite;
            }
            item.material = material;
            item.isSprite = true;
            // Sprites blend whatever their material says, so they are sorted with the blended
            // items and write no depth.
            item.blend = BlendMode::Alpha;
            item.sortingOrder = renderer->SortingOrder();
            item.distance = distance;
            item.mainTexture = picture->GetTexture();
            const Vector2 size = picture->WorldSize();
            const Vector2 pivot = picture->Pivot();
            Rect uv = picture->UvRect();
            float u0 = uv.xMin();
            float u1 = uv.xMax();
            float v0 = uv.yMin();
            float v1 = uv.yMax();
            // A flip swaps texture coordinates and leaves the corners alone, so the sprite mirrors
            // within its own rectangle and the pivot stays put.
            if (sprite->FlipX()) {
                std::swap(u0, u1);
            }
            if (sprite->FlipY()) {
                std::swap(v0, v1);
            }
            // The pivot is a fraction of the size and lands on the local origin. A 2 by 1 sprite
            // with pivot (0.5, 0) spans x from -1 to 1 and y from 0 to 1.
            const float x0 = -pivot.x * size.x;
            const float x1 = (1.0f - pivot.x) * size.x;
            const float y0 = -pivot.y * size.y;
            const float y1 = (1.0f - pivot.y) * size.y;
            const Color tint = sprite->Color();
            const Vector4 color{tint.r, tint.g, tint.b, tint.a};
            // With w = 0 the matrix applies rotation and scale but no translation, as a direction
            // needs; normalising takes the scale back out.
            const Vector3 normal = glm::normalize(Vector3(model * Vector4(0, 0, -1, 0)));
            // Bottom left, bottom right, top right, top left: the corner order DrawStream expects
            // when it splits a quad into two triangles.
            const Vector3 local[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
            const Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            for (int i = 0; i < 4; ++i) {
                item.quad[i] = {Vector3(model * Vector4(local[i], 1.0f)), normal, uvs[i], color};
            }
            items.push_back(std::move(item));
            continue;
        }

        // Stays null for renderers of another kind, which are then skipped.
        const GlMesh* mesh = nullptr;
        if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(renderer)) {
            mesh = meshes.Get(*skinned, skinned->DrawsLodMesh(camera));
        } else if (auto* plain = dynamic_cast<MeshRenderer*>(renderer)) {
            mesh = meshes.Get(plain->SharedMesh());
        }
        if (!mesh || mesh->subMeshes.empty()) {
            continue;
        }
        // Material i draws sub-mesh i; extra materials draw the last sub-mesh again.
        const size_t slots = std::max(materials.size(), size_t(1));
        const size_t subMeshCount = mesh->subMeshes.size();
        // Three materials on two sub-meshes draw sub-meshes 0, 1 and 1. One material on three
        // sub-meshes draws sub-mesh 0 and stops at the break. With no materials at all, the
        // sub-meshes are all drawn with a null material.
        for (size_t i = 0; i < std::max(slots, subMeshCount); ++i) {
            if (i >= materials.size() && !materials.empty()) {
                break; // sub-meshes without a material are not drawn
            }
            const Material* material = materials.empty() ? nullptr : materials[i].get();
            PassItem item;
            item.kind = KindFor(material);
            item.material = material;
            item.mesh = mesh;
            item.subMesh = int(std::min(i, subMeshCount - 1));
            item.model = model;
            item.blend = blendFor(item.kind, material, shaders.Get(item.kind).blend);
            item.sortingOrder = renderer->SortingOrder();
            item.distance = distance;
            items.push_back(std::move(item));
        }
    }
}

// Starts from the ambient setting and a default light, so a scene without lights is still lit. The
// first active light in component order replaces direction and colour; further lights are ignored.
Lighting GlRenderDevice::State::FindLighting(Engine& engine) const
{
    Lighting lighting;
    const Color ambient = RenderSettings::AmbientLight();
    lighting.ambient = {ambient.r, ambient.g, ambient.b};
    lighting.towardsLight = -Light::DefaultDirection();
    lighting.color = {1.0f, 0.97f, 0.92f};
    for (Component* c : engine.AllComponents()) {
        if (c && !c->IsDestroyPending() && c->IsActiveAndEnabled()) {
            if (auto* light = dynamic_cast<Light*>(c)) {
                const Color k = light->Color();
                // Forward is the way the light shines, and the minus sign turns it towards the
                // light.
                lighting.towardsLight = -glm::normalize(light->GetTransform().Forward());
                lighting.color = Vector3(k.r, k.g, k.b) * light->Intensity();
                break;
            }
        }
    }
    return lighting;
}

void GlRenderDevice::State::SetBlend(BlendMode blend)
{
    switch (blend) {
    case BlendMode::Opaque: glDisable(GL_BLEND); return;
    // Alpha gets factors of its own so that coverage adds up in a render texture: 0.5 drawn over
    // 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. With the colour factors it would come out as 0.5.
    case BlendMode::Alpha: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    // Adds light but leaves the target's alpha as it was.
    case BlendMode::Additive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
    // The source colour already contains its alpha, so it is not multiplied by it again.
    case BlendMode::Premultiplied: glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    }
    glEnable(GL_BLEND);
}

// Sets the values that come from the engine and not from a material. glUniform calls act on the
// program in use, so glUseProgram(p.id) has to come first.
void GlRenderDevice::State::BindEngineUniforms(const GlProgram& p, const Matrix4x4& model,
                                               const Matrix4x4& viewProjection, Vector3 cameraPosition,
                                               const Lighting& lighting, BlendMode blend)
{
    glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The inverse transpose keeps normals at right angles to surfaces under uneven scale. A scale
    // of (2, 1, 1) multiplies a normal's x by 0.5, where the model matrix would double it.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform3fv(p.cameraPosition, 1, glm::value_ptr(cameraPosition));
    glUniform3fv(p.lightDirection, 1, glm::value_ptr(lighting.towardsLight));
    glUniform3fv(p.lightColor, 1, glm::value_ptr(lighting.color));
    glUniform3fv(p.ambient, 1, glm::value_ptr(lighting.ambient));
    glUniform1f(p.time, time);
    // Tells the shader how the item is actually blended, which can differ from the program's own
    // mode.
    glUniform1f(p.opaque, blend == BlendMode::Opaque ? 1.0f : 0.0f);
}

// Walks the material values the program uses and sends the material's entry or a default for each.
// Sending the default matters: uniforms keep their last value, so the previous material would
// otherwise show through.
void GlRenderDevice::State::BindMaterial(const GlProgram& p, const Material* material, const TexturePtr& mainTexture)
{
    for (const MaterialUniform& u : p.materialUniforms) {
        if (u.type == GL_FLOAT) {
            const float* value = FindFloat(material, u.name);
            glUniform1f(u.location, value ? *value : GlShaderLibrary::DefaultFloat(u.name));
        } else if (u.type == GL_FLOAT_VEC4) {
            Vector4 value = GlShaderLibrary::DefaultVector(u.name);
            if (material) {
                // A name found among the colours wins over the same name among the vectors; the
                // default remains when neither has it.
                if (auto c = material->Colors().find(u.name); c != material->Colors().end()) {
                    value = c->second.ToVector4();
                } else if (auto v = material->Vectors().find(u.name); v != material->Vectors().end()) {
                    value = v->second;
                }
            }
            glUniform4fv(u.location, 1, glm::value_ptr(value));
        } else if (u.type == GL_SAMPLER_2D) {
            TexturePtr texture;
            // A sprite's or quad's own picture takes the place of the material's "_MainTex"; other
            // texture slots still come from the material.
            if (mainTexture && u.name == "_MainTex") {
                texture = mainTexture;
            } else if (material) {
                if (auto t = material->Textures().find(u.name); t != material->Textures().end()) {
                    texture = t->second;
                }
            }
            // Selects the unit first, since glBindTexture acts on the active one.
            glActiveTexture(GLenum(GL_TEXTURE0 + u.textureUnit));
            glBindTexture(GL_TEXTURE_2D, textures.Bind(texture));
            // A sampler object overrides the texture's own filter and wrap settings and stays
            // bound to the unit, so it is set anew along with each texture.
            glBindSampler(GLuint(u.textureUnit), textures.Sampler(texture.get(), p.kind == ShaderKind::PatternLine));
        }
    }
    // Leaves unit 0 selected, whichever unit the last sampler used.
    glActiveTexture(GL_TEXTURE0);
}

// Draws one item with its full state set up, so items do not depend on the one before. Expects the
// vertex array bound and the depth test on, as DrawCameraPass leaves them.
void GlRenderDevice::State::DrawOne(const PassItem& item, const Matrix4x4& viewProjection,
                                     Vector3 cameraPosition, const Lighting& lighting)
{
    const GlProgram& p = shaders.Get(item.kind);
    glUseProgram(p.id);
    SetBlend(item.blend);
    // Blended items are tested against depth but do not write it, so they cannot hide what is
    // drawn behind them later.
    glDepthMask(item.blend == BlendMode::Opaque ? GL_TRUE : GL_FALSE);
    if (p.cullsBackFaces && !item.isSprite) {
        glEnable(GL_CULL_FACE);
        // Meshes wind their outsides counter-clockwise, which the cameras' left-handed
        // projection shows clockwise; a mirroring transform turns that over again.
        glFrontFace(glm::determinant(glm::mat3(item.model)) < 0.0f ? GL_CCW : GL_CW);
    } else {
        // Sprites can be seen from both sides.
        glDisable(GL_CULL_FACE);
    }
    // A sprite's corners are in world space already; applying the model matrix would move them
    // twice.
    BindEngineUniforms(p, item.isSprite ? Matrix4x4(1.0f) : item.model, viewProjection, cameraPosition, lighting,
                       item.blend);
    BindMaterial(p, item.material, item.mainTexture);
    if (item.isSprite) {
        // assign replaces the old contents, so just this quad's four vertices are streamed.
        stream.assign(item.quad, item.quad + 4);
        DrawStream(GL_TRIANGLES);
        return;
    }
    const GlMesh::Range& range = item.mesh->subMeshes[size_t(item.subMesh)];
    if (range.count == 0) {
        return;
    }
    GlMeshCache::BindVertexLayout(*item.mesh);
    // With an index buffer bound, the last argument is a byte offset into it and not an address.
    glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(range.offsetBytes));
}

// Streams quads (four vertices each, in `stream`) as triangles.
void GlRenderDevice::State::DrawStream(GLenum mode)
{
    // Uses the program, blend mode and uniforms the caller has set up, and needs the vertex array
    // bound. An empty list draws nothing.
    if (stream.empty()) {
        return;
    }
    const size_t quads = stream.size() / 4;
    std::vector<uint32_t> indices;
    indices.reserve(quads * 6);
    for (uint32_t q = 0; q < quads; ++q) {
        // The quad's first vertex. Quad 0 gives indices 0, 1, 2 and 0, 2, 3; quad 1 gives 4, 5, 6
        // and 4, 6, 7.
        const uint32_t b = q * 4;
        indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer);
    // Gives the buffer a fresh store for each draw, so earlier draws that still read the old one
    // are not disturbed.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(stream.size() * sizeof(StreamVertex)), stream.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    // Attribute 3 has to be switched on again here, because mesh draws turn it off. The layout is
    // set on each call for the same reason: meshes share this vertex array.
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
    }
    const GLsizei stride = sizeof(StreamVertex);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(StreamVertex, position)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(StreamVertex, normal)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(StreamVertex, uv)));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(StreamVertex, color)));
    glDrawElements(mode, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr);
    // Empties the list for the next batch but keeps its memory.
    stream.clear();
}

// Overlay

void GlRenderDevice::State::DrawBillboards(Engine& engine, const Camera& camera, const Matrix4x4& viewProjection)
{
    // Draws the overlay's particles as quads turned to the camera, after the pass's items and with
    // its depth test still on. The batches are only read, so each camera whose mask allows it
    // draws them again.
    const auto& batches = engine.Overlay().BillboardBatches();
    if (batches.empty()) {
        return;
    }
    const GlProgram& p = shaders.Get(ShaderKind::Particle);
    glUseProgram(p.id);
    const Transform& view = camera.GetTransform();
    // The quads are spanned by the camera's own right and up directions, which makes them face it
    // from wherever it stands.
    const Vector3 right = view.Right();
    const Vector3 up = view.Up();
    const Vector3 facing = -view.Forward();
    Lighting none;
    // Set once for the whole run, since the batches share the program and their corners are in
    // world space.
    BindEngineUniforms(p, Matrix4x4(1.0f), viewProjection, view.Position(), none, BlendMode::Alpha);
    // Particles are hidden by solid things but do not hide one another.
    glDepthMask(GL_FALSE);
    for (const BillboardBatch& batch : batches) {
        if ((camera.CullingMask() & LayerMask::Bit(batch.layer)) == 0 || batch.billboards.empty()) {
            continue;
        }
        SetBlend(batch.blend == OverlayBlend::Additive        ? BlendMode::Additive
                 : batch.blend == OverlayBlend::Premultiplied ? BlendMode::Premultiplied
                                                              : BlendMode::Alpha);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures.Bind(batch.texture));
        glBindSampler(0, textures.Sampler(batch.texture.get(), false));
        // Tells the program whether the batch has a picture, as a batch may come without a
        // texture.
        glUniform1f(p.hasTexture, batch.texture ? 1.0f : 0.0f);
        for (const Billboard& b : batch.billboards) {
            const float a = b.rotationDegrees * Mathf::Deg2Rad;
            // Half the width along the turned right axis; the next line does the same for the
            // height. At 90 degrees r points along up and u along minus right, a quarter turn
            // counter-clockwise.
            const Vector3 r = (right * std::cos(a) + up * std::sin(a)) * (b.size.x * 0.5f);
            const Vector3 u = (-right * std::sin(a) + up * std::cos(a)) * (b.size.y * 0.5f);
            const Vector4 color{b.color.r, b.color.g, b.color.b, b.color.a};
            stream.push_back({b.position - r - u, facing, {0, 0}, color});
            stream.push_back({b.position + r - u, facing, {1, 0}, color});
            stream.push_back({b.position + r + u, facing, {1, 1}, color});
            stream.push_back({b.position - r + u, facing, {0, 1}, color});
        }
        DrawStream(GL_TRIANGLES);
    }
    glDepthMask(GL_TRUE);
}

void GlRenderDevice::State::DrawScreenQuads(Engine& engine)
{
    // Draws the overlay's layers in pixel coordinates over the finished screen, with depth testing
    // off so that drawing order alone decides what lies on top.
    const auto& layers = engine.Overlay().ScreenLayers();
    if (layers.empty()) {
        return;
    }
    BindScreen(engine);
    glBindVertexArray(vertexArray);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    SetBlend(BlendMode::Alpha);
    // Maps pixels to clip space with the origin at the bottom left: on an 800 by 600 screen (0, 0)
    // goes to (-1, -1) and (400, 300) to the centre.
    const Matrix4x4 pixels = glm::ortho(0.0f, float(screenWidth), 0.0f, float(screenHeight), -1.0f, 1.0f);
    Lighting none;

    // Sorts pointers, so the overlay's layers are neither copied nor reordered. Layers of equal
    // order keep the sequence they were added in.
    std::vector<const ScreenLayer*> order;
    for (const ScreenLayer& layer : layers) {
        order.push_back(&layer);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const ScreenLayer* a, const ScreenLayer* b) { return a->sortingOrder < b->sortingOrder; });

    // Quads that share texture, clip, kind and material are drawn together.
    const ScreenQuad* batchFirst = nullptr;
    // Draws the collected quads with the state of the first of them, which stands for the batch
    // because sameBatch let the others in. Without quads it draws nothing.
    auto flush = [&]() {
        if (!batchFirst || stream.empty()) {
            stream.clear();
            return;
        }
        const ScreenQuad& q = *batchFirst;
        // A clip width of 0 or less means no clipping, so the scissor has to be switched off again
        // after a clipped batch.
        if (q.clip.width > 0.0f) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(GLint(q.clip.x), GLint(q.clip.y), GLsizei(std::max(q.clip.width, 0.0f)),
                      GLsizei(std::max(q.clip.height, 0.0f)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (q.material) {
            ShaderKind kind = KindFor(q.material.get());
            // A Standard or unknown shader falls back to the sprite program here too.
            if (kind == ShaderKind::Standard) {
                kind = ShaderKind::Sprite;
            }
            const GlProgram& p = shaders.Get(kind);
            glUseProgram(p.id);
            BindEngineUniforms(p, Matrix4x4(1.0f), pixels, Vector3(0.0f), none, BlendMode::Alpha);
            BindMaterial(p, q.material.get(), q.texture);
        } else {
            const GlProgram& p = shaders.Get(ShaderKind::Screen);
            glUseProgram(p.id);
            BindEngineUniforms(p, Matrix4x4(1.0f), pixels, Vector3(0.0f), none, BlendMode::Alpha);
            // Uniforms persist between draws, so the flag is sent for both values and not just
            // when it is set.
            glUniform1f(p.alphaOnly, q.alphaOnlyTexture ? 1.0f : 0.0f);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, textures.Bind(q.texture));
            glBindSampler(0, textures.Sampler(q.texture.get(), false));
        }
        SetBlend(BlendMode::Alpha);
        DrawStream(GL_TRIANGLES);
    };
    // Compares what is set once per draw. Colour, corners and texture coordinates are stored per
    // vertex and may differ within a batch.
    auto sameBatch = [](const ScreenQuad& a, const ScreenQuad& b) {
        return a.texture == b.texture && a.material == b.material && a.alphaOnlyTexture == b.alphaOnlyTexture &&
               a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.width == b.clip.width &&
               a.clip.height == b.clip.height;
    };
    for (const ScreenLayer* layer : order) {
        for (const ScreenQuad& q : layer->quads) {
            // Only neighbouring quads are merged, which keeps the painting order: textures A, B, A
            // make three draws. A batch may run on from one layer into the next.
            if (batchFirst && !sameBatch(*batchFirst, q)) {
                flush();
                batchFirst = nullptr;
            }
            if (!batchFirst) {
                batchFirst = &q;
            }
            const Vector4 color{q.color.r, q.color.g, q.color.b, q.color.a};
            const Vector2 uvs[4] = {{q.uv.xMin(), q.uv.yMin()},
                                    {q.uv.xMax(), q.uv.yMin()},
                                    {q.uv.xMax(), q.uv.yMax()},
                                    {q.uv.xMin(), q.uv.yMax()}};
            for (int i = 0; i < 4; ++i) {
                stream.push_back({Vector3(q.corners[i], 0.0f), Vector3(0, 0, -1), uvs[i], color});
            }
        }
    }
    // The loop flushes when a differing quad arrives, so the last batch is still waiting here.
    flush();
    // Puts back the scissor, depth and blend state that was changed above.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    SetBlend(BlendMode::Opaque);
}

// Logs the first error and keeps quiet afterwards, so a fault that repeats each frame does not
// flood the log. The flag is cleared when a lost context is restored.
void GlRenderDevice::State::CheckErrors()
{
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR && !warnedGlError) {
        warnedGlError = true;
        Log::Error("render", Concat("OpenGL error 0x", std::hex, error, " while drawing"));
    }
    // GL may hold several error flags and returns one per call. Draining them keeps old errors
    // from being blamed on the next frame.
    while (glGetError() != GL_NO_ERROR) {
    }
}

// Factories

std::unique_ptr<RenderDevice> CreateWindowRenderDevice(bool hasContext)
{
    // The reason given when there is no context; the other failing paths overwrite it before the
    // warning is logged.
    std::string whyNot = "the window has no OpenGL ES context";
    if (NoGlRequested()) {
        whyNot = Concat(NoGlEnvironmentVariable, " is set");
    } else if (hasContext) {
        // Passes no context, because the window's own one is current and stays with its owner.
        if (auto device = GlRenderDevice::Create({.offscreenScreen = false}, nullptr, whyNot)) {
            Log::Message("render", Concat("Rendering with ", device->Description()));
            return device;
        }
    }
    Log::Warning("render", Concat("No OpenGL renderer (", whyNot, "): nothing will be drawn"));
    // Callers get a device in every case, so they need no null check; this one draws nothing.
    return std::make_unique<NullRenderDevice>();
}

// Makes its own context and draws into an off-screen framebuffer. If the variable forbids GL, or
// the context or the device cannot be made, it logs the reason and falls back to the device that
// draws nothing.
std::unique_ptr<RenderDevice> CreateHeadlessRenderDevice()
{
    std::string whyNot;
    if (NoGlRequested()) {
        whyNot = Concat(NoGlEnvironmentVariable, " is set");
    } else if (std::unique_ptr<EglContext> context = EglContext::Create(whyNot)) {
        if (auto device = GlRenderDevice::Create({.offscreenScreen = true}, std::move(context), whyNot)) {
            Log::Message("render", Concat("Rendering headless with ", device->Description()));
            return device;
        }
    }
    Log::Warning("render", Concat("No OpenGL renderer (", whyNot, "): nothing will be drawn"));
    return std::make_unique<NullRenderDevice>();
}

} // namespace voralind
