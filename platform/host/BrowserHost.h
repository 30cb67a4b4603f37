// BrowserHost: the game in a web page (emscripten). An SDL2 window on the page's canvas
// with a WebGL2 context; touches play as fingers, the left mouse button as finger 0.
// The browser drives the frame loop, one frame per animation frame: either its main
// loop calls FrameLoop::Step (RunMainLoop), or code that steps frames itself (the
// autoplay bot) waits for the next animation frame after each one (SetWaitsForFrame).
// Saves live in a folder of the browser's persistent storage (MountSaveFolder).
#pragma once

#ifdef __EMSCRIPTEN__

#include "platform/host/Host.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace voralind {

class BrowserHost final : public IHost {
public:
    BrowserHost();
    ~BrowserHost() override;
    BrowserHost(const BrowserHost&) = delete;
    BrowserHost& operator=(const BrowserHost&) = delete;

    // Opens the canvas with a WebGL2 context; false (with an error in the log and the
    // page's message) when the browser has no WebGL2.
    bool Open(int width, int height);
    // After every `frames` frames, waits for the browser's next animation frame (the page
    // paints in between) and draws only the frame before each wait; 0 never waits and
    // draws every frame. Only for code that steps frames itself.
    void SetWaitsForFrame(int frames);

    bool BeginFrame(Engine& engine) override;
    void EndFrame(Engine& engine) override;
    float MeasureFrameSeconds() override;
    bool HasWindow() const override { return true; }
    RenderDevice& AttachRenderer(Engine& engine) override;

    // Hands frames to the browser: calls step once per animation frame, from now on.
    // Returns at once; main's stack is unwound and the page keeps running.
    static void RunMainLoop(std::function<void()> step);
    // Mounts the browser's persistent storage at folder and loads what was saved there
    // (waits for it). Every atomic write and delete under it is copied back to the
    // browser's storage when it is done. False when there is no persistent storage (the
    // folder then lives only as long as the page).
    static bool MountSaveFolder(const std::filesystem::path& folder);
    // Shows a message over the page, for what the player must know (no WebGL2).
    static void ShowPageMessage(const std::string& text);

private:
    struct State;
    std::unique_ptr<State> _state;
    int _waitEvery = 0;
    int64_t _frames = 0;
};

} // namespace voralind

#endif
