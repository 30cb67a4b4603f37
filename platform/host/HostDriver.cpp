#include "platform/host/HostDriver.h"

#include <sys/resource.h>

#include <chrono>

namespace voralind {

HostDriver::HostDriver(Engine& engine, IHost& host, float fixedDeltaSeconds)
    : _engine(engine), _host(host), _fixedDeltaSeconds(fixedDeltaSeconds > 0.0f ? fixedDeltaSeconds : 1.0f / 60.0f),
      _input(engine.Input())
{
}

void HostDriver::Step(int frames)
{
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < frames; ++i) {
        if (!_closed && !_host.BeginFrame(_engine)) {
            _closed = true;
            _engine.RequestQuit();
        }
        const Clock::time_point start = Clock::now();
        _engine.Tick(_fixedDeltaSeconds);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!_closed) {
            _host.EndFrame(_engine);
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

} // namespace voralind
