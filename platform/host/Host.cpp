#include "platform/host/Host.h"

#include "platform/render/gl/GlRenderDevice.h"

#include <cstdlib>

namespace voralind {

HeadlessHost::HeadlessHost() = default;

HeadlessHost::~HeadlessHost() = default;

RenderDevice& HeadlessHost::AttachRenderer(Engine& engine)
{
    if (!_renderer) {
        _renderer = CreateHeadlessRenderDevice();
    }
    _renderer->Attach(engine);
    return *_renderer;
}

int64_t RunGameLoop(Engine& engine, IHost& host, const GameLoopDef& def)
{
    int64_t frames = 0;
    while (!engine.IsQuitRequested() && (def.frames < 0 || frames < def.frames)) {
        if (!host.BeginFrame(engine)) {
            break;
        }
        const float measured = host.MeasureFrameSeconds();
        // Long stalls (a dragged window, a breakpoint) must not turn into one huge step.
        const float dt = def.fixedDeltaSeconds > 0.0f ? def.fixedDeltaSeconds : std::min(measured, 0.1f);
        engine.Tick(dt);
        host.EndFrame(engine);
        ++frames;
        if (def.afterFrame) {
            def.afterFrame(frames);
        }
        if (def.isDone && def.isDone()) {
            break;
        }
    }
    engine.Quit();
    return frames;
}

bool HasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

} // namespace voralind
