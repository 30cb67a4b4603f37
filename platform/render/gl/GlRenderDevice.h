// GlRenderDevice: the OpenGL ES 3.0 renderer. Draws, for every camera: opaque mesh and
// skinned mesh renderers, then blended ones back to front (sprites among them), then the
// overlay's billboards; after all cameras the overlay's screen quads. Lit shaders get one
// directional light (Light) and the ambient light (RenderSettings).
//
// The screen is the window's framebuffer, or (headless) a framebuffer object of the
// engine's screen size that the device owns. Camera targets are drawn through
// framebuffer objects and read back into their texels, so the CPU side always holds
// the picture. Colours are drawn as the bytes they are (no sRGB conversion).
//
// Make one with CreateWindowRenderDevice / CreateHeadlessRenderDevice: they fall back to
// the null device, with one warning, whenever GL cannot be had.
#pragma once

#include "platform/render/RenderDevice.h"

#include <memory>
#include <string>

namespace voralind {

class EglContext;
class GlTextureCache;

struct GlRenderDeviceDef {
    bool offscreenScreen = false; // headless: the device owns the screen's framebuffer
};

class GlRenderDevice final : public RenderDevice {
public:
    // A device for the OpenGL ES context current on this thread (kept alive through
    // context when given); null with the reason in whyNot when the context lacks ES 3.0
    // or the programs do not build.
    static std::unique_ptr<GlRenderDevice> Create(const GlRenderDeviceDef& def, std::unique_ptr<EglContext> context,
                                                  std::string& whyNot);
    ~GlRenderDevice() override;

    bool IsNull() const override { return false; }
    std::string Description() const override;

    void RenderFrame(Engine& engine) override;
    void RenderCamera(Engine& engine, Camera& camera) override;
    Texture2DPtr ReadScreen() override;
    // Headless, losing the context destroys the device's own EGL context (with every GL
    // object in it) and restoring makes a new one; in a window the host owns the context.
    void ContextLost() override;
    bool ContextRestored() override;

    // The texture mirror, for tests that check what was uploaded.
    GlTextureCache& Textures();

private:
    struct State;
    explicit GlRenderDevice(std::unique_ptr<State> state);

    std::unique_ptr<State> _state;
};

// The window host's device, over the SDL context current on this thread (hasContext
// false: the window has none).
std::unique_ptr<RenderDevice> CreateWindowRenderDevice(bool hasContext);
// The headless host's device: OpenGL ES on a surfaceless EGL display.
std::unique_ptr<RenderDevice> CreateHeadlessRenderDevice();
// Set VORALIND_NO_GL=1 to make both give the null device (the no-GL path, on purpose).
inline constexpr const char* NoGlEnvironmentVariable = "VORALIND_NO_GL";

} // namespace voralind
