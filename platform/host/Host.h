// The hosts of the game: a window (SDL2, the mouse as a finger) or none (tests, CI,
// autoplay). Both run the same frame loop, FrameLoop.
#pragma once

#include "platform/core/Engine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace voralind {

class RenderDevice;

class IHost {
public:
    virtual ~IHost() = default;
    // Collects the platform's events into the engine's input; false when the player closed the game.
    virtual bool BeginFrame(Engine& engine) = 0;
    // Shows the frame just rendered.
    virtual void EndFrame(Engine& engine) = 0;
    // Seconds since the previous frame by the host's clock (used without a fixed frame time).
    virtual float MeasureFrameSeconds() = 0;
    virtual bool HasWindow() const = 0;
    // Makes the host's renderer and attaches it to engine: OpenGL ES where it can be
    // had, else the null renderer (with one warning). The host owns it.
    virtual RenderDevice& AttachRenderer(Engine& engine) = 0;
};

// No window and no clock: every frame takes the fixed frame time. It renders (when
// asked to) off screen, through EGL on a surfaceless display, so screenshots and
// camera captures work without a display.
class HeadlessHost final : public IHost {
public:
    HeadlessHost();
    ~HeadlessHost() override;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    bool BeginFrame(Engine&) override { return true; }
    void EndFrame(Engine&) override {}
    float MeasureFrameSeconds() override { return 1.0f / 60.0f; }
    bool HasWindow() const override { return false; }
    RenderDevice& AttachRenderer(Engine& engine) override;

private:
    std::unique_ptr<RenderDevice> _renderer;
};

// True when a display is there to open a window on.
bool HasDisplay();

} // namespace voralind
