/*
 * Advances the game frame by frame, with or without a host, and builds timed runs and touch
 * gestures on top. Everything goes through Step, which takes the host's events, ticks the engine,
 * shows the frame and then paces and reports it. Gestures put a touch into the scripted input
 * before the Step that is to see it. Once _closed is set it stays set, and later frames leave the
 * host out.
 */
#include "platform/host/FrameLoop.h"

#include "platform/host/Host.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace voralind {

FrameLoop::FrameLoop(Engine& engine, IHost* host, const FrameLoopDef& def)
    : _engine(engine), _host(host), _def(def), _input(engine.Input())
{
}

float FrameLoop::FixedDeltaSeconds() const
{
    return _def.fixedDeltaSeconds > 0.0f ? _def.fixedDeltaSeconds : 1.0f / 60.0f;
}

void FrameLoop::Step(int frames)
{
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point frameStart = Clock::now();
        const bool shown = _host && !_closed;
        // The frame that learns of the closing still ticks, so the checks below test _closed again
        // besides shown.
        if (shown && !_host->BeginFrame(_engine)) {
            _closed = true;
            _engine.RequestQuit();
        }
        if (_engine.IsInBackground()) {
            // Nothing runs or draws in the background; the host waits for its return.
            if (shown && !_closed) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            // Skips the observer too, so background frames leave no timings.
            continue;
        }
        float dt = _def.fixedDeltaSeconds;
        if (dt <= 0.0f) {
            // A stall of 2 s gives a step of 0.1 s with the default cap. Without a host, or once
            // closed, a frame counts as 1/60 s.
            dt = std::min(shown && !_closed ? _host->MeasureFrameSeconds() : 1.0f / 60.0f, _def.maxDeltaSeconds);
        }
        const Clock::time_point start = Clock::now();
        _engine.Tick(dt);
        FrameTiming timing;
        timing.tickSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (shown && !_closed) {
            _host->EndFrame(_engine);
        }
        // Taken before the pacing sleep, which must not count as the frame's cost.
        timing.frameSeconds = std::chrono::duration<double>(Clock::now() - frameStart).count();
        if (shown && !_closed && _def.paced) {
            std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                           std::chrono::duration<double>(dt)));
        }
        if (_frameObserver) {
            _frameObserver(timing);
        }
    }
}

int64_t FrameLoop::Run(const FrameLoopRunDef& def)
{
    int64_t frames = 0;
    // A frame count of 0 runs nothing, but Quit is still called below.
    while (!_engine.IsQuitRequested() && !_closed && (def.frames < 0 || frames < def.frames)) {
        Step();
        if (_closed) {
            break; // the frame the window closed in shows nothing
        }
        ++frames;
        if (def.afterFrame) {
            def.afterFrame(frames);
        }
        if (def.isDone && def.isDone()) {
            break;
        }
    }
    _engine.Quit();
    return frames;
}

void FrameLoop::StepSeconds(float seconds)
{
    // The small slack absorbs rounding in the summed frame times, which could otherwise cost an
    // extra frame.
    const double until = _engine.UnscaledTime() + double(seconds) - 1e-6;
    while (_engine.UnscaledTime() < until) {
        const double before = _engine.UnscaledTime();
        Step();
        if (_engine.UnscaledTime() == before) {
            return; // the game no longer runs
        }
    }
}

bool FrameLoop::StepUntil(const std::function<bool()>& predicate, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i) {
        Step();
        // Checked only after a step, so with maxFrames 0 it is not called at all.
        if (predicate()) {
            return true;
        }
    }
    return false;
}

void FrameLoop::Tap(Vector2 screen, int finger)
{
    Press(screen, finger);
    Release(finger);
}

void FrameLoop::Press(Vector2 screen, int finger)
{
    _input.Press(screen, finger);
    Step();
}

void FrameLoop::MoveTo(Vector2 screen, int finger)
{
    _input.MoveTo(screen, finger);
    Step();
}

void FrameLoop::Release(int finger)
{
    _input.Release(finger);
    Step();
}

void FrameLoop::Drag(Vector2 from, Vector2 to, int steps, int finger)
{
    Press(from, finger);
    for (int i = 1; i <= steps; ++i) {
        // From x 100 to 200 in 4 steps the moves go to 125, 150, 175 and 200; with the press and
        // release that is 6 frames. With 0 steps there is no move.
        MoveTo(from + (to - from) * (float(i) / float(steps)), finger);
    }
    Release(finger);
}

} // namespace voralind
