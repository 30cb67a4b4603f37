/*
 * Gives the windowless host its renderer, made once and reattached on later calls, and looks for a
 * display.
 */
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

bool HasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x11 && *x11) || (wayland && *wayland);
}

} // namespace voralind
