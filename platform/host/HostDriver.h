// HostDriver: the game program's frame loop, one frame per Step, on a host (a window or
// none), so code can play the game the host shows: each frame collects the host's
// events, ticks the engine with a fixed frame time and shows the frame. It times the
// engine's part of every frame by the wall clock (the host's wait for the display is
// not the game's work).
#pragma once

#include "platform/host/GameDriver.h"
#include "platform/host/Host.h"

#include <cstdint>
#include <functional>

namespace voralind {

class HostDriver final : public GameDriver {
public:
    // The driver keeps references to both; they must outlive it.
    HostDriver(Engine& engine, IHost& host, float fixedDeltaSeconds = 1.0f / 60.0f);

    Engine& GetEngine() override { return _engine; }
    ScriptedInput& Input() override { return _input; }
    float FixedDeltaSeconds() const override { return _fixedDeltaSeconds; }
    void Step(int frames = 1) override;

    // True once the player closed the window. Later steps still tick the engine (so every
    // wait on game time ends) but no longer go through the host.
    bool IsClosed() const { return _closed; }

    // Paced, a frame lasts at least its frame time by the wall clock, so that game time
    // runs no faster than real time in a window (with or without the display's vsync).
    void SetPaced(bool paced) { _paced = paced; }

    // Called after every frame with the wall-clock seconds its engine tick took.
    void SetFrameObserver(std::function<void(double tickSeconds)> observer) { _frameObserver = std::move(observer); }

private:
    Engine& _engine;
    IHost& _host;
    float _fixedDeltaSeconds;
    ScriptedInput _input;
    bool _closed = false;
    bool _paced = false;
    std::function<void(double)> _frameObserver;
};

// The process's peak resident memory so far (the high-water mark), bytes; 0 where the
// system does not tell.
int64_t PeakResidentBytes();
// Starts the high-water mark again from what is resident now, so the next peak is that
// of what follows; false where the system cannot (the mark then keeps the old peak).
bool ResetPeakResidentBytes();

} // namespace voralind
