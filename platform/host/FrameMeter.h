// FrameMeter: the wall-clock times of a run of frames, for the autoplay's report: the
// median, any percentile and the worst. Keeps every time it is given (a craft is a few
// thousand frames); Clear keeps the memory for the next run.
//
//   FrameMeter meter;
//   loop.SetFrameObserver([&](const FrameTiming& t) { meter.Add(t.frameSeconds); });
//   meter.Median(); meter.Percentile(0.99); meter.Worst();
#pragma once

#include <cstdint>
#include <vector>

namespace voralind {

class FrameMeter {
public:
    void Add(double seconds);
    void Clear();
    int64_t Count() const { return int64_t(_seconds.size()); }

    // 0 when no frame was added.
    double Median() const { return Percentile(0.5); }
    // The time that `fraction` (0..1) of the frames take at most: the nearest rank, so
    // with 100 frames the 99th percentile is the 99th fastest, never an interpolation.
    double Percentile(double fraction) const;
    double Worst() const { return _worst; }

private:
    std::vector<double> _seconds;
    mutable std::vector<double> _sorted;
    mutable bool _sortedValid = false;
    double _worst = 0.0;
};

} // namespace voralind
