/*
 * Steps the engine on a host with a fixed frame time, and reads or resets the process's peak
 * memory through Linux interfaces. Once BeginFrame reports the closing, frames still tick and
 * reach the observer, but skip the host and the pacing.
 */
#include "platform/host/HostDriver.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace voralind {

HostDriver::HostDriver(Engine& engine, IHost& host, float fixedDeltaSeconds)
    : _engine(engine), _host(host), _fixedDeltaSeconds(fixedDeltaSeconds > 0.0f ? fixedDeltaSeconds : 1.0f / 60.0f),
      _input(engine.Input())
{
}

void HostDriver::Step(int frames)
{
    using Clock = std::chrono::steady_clock;
    const auto slot = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(_fixedDeltaSeconds));
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point frameStart = Clock::now();
        if (!_closed && !_host.BeginFrame(_engine)) {
            _closed = true;
            _engine.RequestQuit();
        }
        const Clock::time_point start = Clock::now();
        _engine.Tick(_fixedDeltaSeconds);
        // Stops before EndFrame, so a wait for the display is not counted.
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!_closed) {
            _host.EndFrame(_engine);
            if (_paced) {
                // Measured from the frame's start: at 1/60 s, 5 ms of work leaves about 11.7 ms of
                // sleep, and a late frame does not sleep.
                std::this_thread::sleep_until(frameStart + slot);
            }
        }
        if (_frameObserver) {
            _frameObserver(seconds);
        }
    }
}

int64_t PeakResidentBytes()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) {
        return 0;
    }
    return int64_t(usage.ru_maxrss) * 1024; // kilobytes on Linux
}

bool ResetPeakResidentBytes()
{
    // Linux: "5" resets the high-water mark of the resident set.
    std::FILE* file = std::fopen("/proc/self/clear_refs", "w");
    if (!file) {
        return false;
    }
    const bool written = std::fputs("5", file) >= 0;
    // The text is buffered and may reach the system only on closing, so a failed close counts as a
    // failed reset.
    return std::fclose(file) == 0 && written;
}

} // namespace voralind
