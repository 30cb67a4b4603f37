// FrameLoop: the game's one frame loop. The window, headless runs, the autoplay and every
// test step it, a frame per Step: collect the host's events (if there is a host), tick the
// engine, show the frame, wait out the rest of the frame when paced. It is also a game that
// code can play: touch its screen between frames, as the autoplay bot does.
//
//   FrameLoop loop(engine, &windowHost, {.fixedDeltaSeconds = 0.0f}); // the host's clock
//   loop.Run({.frames = 600});
//   loop.Tap({270, 200});
//   loop.StepSeconds(1.0f);
#pragma once

#include "platform/core/Engine.h"
#include "platform/input/ScriptedInput.h"

#include <cstdint>
#include <functional>

namespace voralind {

class IHost;

struct FrameLoopDef {
    // Game seconds of every frame; 0 takes the host's clock, capped at maxDeltaSeconds.
    float fixedDeltaSeconds = 1.0f / 60.0f;
    // Long stalls (a dragged window, a breakpoint) must not turn into one huge step.
    float maxDeltaSeconds = 0.1f;
    // A frame lasts at least its frame time by the wall clock, so that game time runs no
    // faster than real time in a window (with or without the display's vsync).
    bool paced = false;
};

// What a frame cost by the wall clock, for the frame meter.
struct FrameTiming {
    double tickSeconds = 0.0;  // the engine's tick: the game's own work
    // The whole frame as the player waits for it: the host's events, the tick, showing it
    // (the GL calls and the swap, with any wait for the display); not the pacing sleep.
    double frameSeconds = 0.0;
};

struct FrameLoopRunDef {
    int frames = -1;                                  // stop after this many frames; -1 runs until closed
    std::function<bool()> isDone;                     // optional: stop once it holds (checked after each frame)
    std::function<void(int64_t frame)> afterFrame;    // optional: called after each frame, counted from 1
};

class FrameLoop {
public:
    // The loop keeps references to the engine and the host (null: no host, as in tests);
    // both must outlive it.
    FrameLoop(Engine& engine, IHost* host, const FrameLoopDef& def = {});
    virtual ~FrameLoop() = default;
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    Engine& GetEngine() { return _engine; }
    ScriptedInput& Input() { return _input; }
    // Game seconds of a frame: the fixed frame time, or 1/60 on the host's clock.
    float FixedDeltaSeconds() const;

    // The frame
    // Runs whole frames. Once the player has closed the window, frames still tick the
    // engine (so every wait on game time ends) but no longer go through the host.
    // In the background (Engine::EnterBackground) a frame only collects the host's
    // events: the engine does not tick and nothing is drawn.
    void Step(int frames = 1);
    // Steps until the window closes, the frame count is reached, isDone holds or the game
    // asks to quit; then sends the quit notice. Returns the frames run.
    int64_t Run(const FrameLoopRunDef& def);
    // True once the player closed the window (BeginFrame said so); the game is asked to quit.
    bool IsClosed() const { return _closed; }
    void SetPaced(bool paced) { _def.paced = paced; }
    // Called after every frame with what it cost by the wall clock.
    void SetFrameObserver(std::function<void(const FrameTiming&)> observer) { _frameObserver = std::move(observer); }

    // Stepping by game time
    // Steps whole frames until at least this much game time has passed.
    void StepSeconds(float seconds);
    // Steps until the predicate holds (checked after each frame); false if maxFrames ran out.
    bool StepUntil(const std::function<bool()>& predicate, int maxFrames);
    // Loads a scene at once (between frames).
    void LoadScene(int index) { _engine.LoadSceneNow(index); }

    // Touch gestures, each stepping frames: a press of one frame, a drag of `steps`
    // moves of one frame each (press and release included), a release.
    void Tap(Vector2 screen, int finger = 0);
    void Press(Vector2 screen, int finger = 0);
    void MoveTo(Vector2 screen, int finger = 0);
    void Release(int finger = 0);
    void Drag(Vector2 from, Vector2 to, int steps, int finger = 0);

private:
    Engine& _engine;
    IHost* _host;
    FrameLoopDef _def;
    ScriptedInput _input;
    bool _closed = false;
    std::function<void(const FrameTiming&)> _frameObserver;
};

} // namespace voralind
