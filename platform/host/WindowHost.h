// WindowHost: an SDL2 window with an OpenGL ES 3.0 context. The left mouse button
// plays as finger 0 (press, drag, release); the window's drawable size is the screen.
#pragma once

#include "platform/host/AppLifecycle.h"
#include "platform/host/Host.h"

#include <memory>
#include <string>

namespace voralind {

struct WindowHostDef {
    std::string title = "Voralind";
    int width = 540; // portrait phone proportions
    int height = 960;
    bool vsync = true;
};

class WindowHost final : public IHost {
public:
    WindowHost();
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Opens the window; false (with an error in the log) when it cannot.
    bool Open(const WindowHostDef& def);
    void Close();
    bool HasGLContext() const;
    // The renderer attached so far (null before AttachRenderer).
    RenderDevice* Renderer() const;

    // The phone's lifecycle, on the desktop: queues the event SDL sends on a phone, to be
    // handled by the next BeginFrame like every other event.
    void SendAppEvent(AppEvent event);
    // Destroys the OpenGL ES context and makes a new one, as a phone may while the game
    // is in the background; the renderer makes its GPU objects again. False (logged)
    // when no new context can be had: nothing is drawn then.
    bool RecreateContext();

    bool BeginFrame(Engine& engine) override;
    void EndFrame(Engine& engine) override;
    float MeasureFrameSeconds() override;
    bool HasWindow() const override { return true; }
    // The renderer draws into the window through its OpenGL ES context.
    RenderDevice& AttachRenderer(Engine& engine) override;

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace voralind
