/*
 * Collects frame times and answers percentile queries from a sorted copy, rebuilt only when times
 * have changed.
 */
#include "platform/host/FrameMeter.h"

#include <algorithm>
#include <cmath>

namespace voralind {

void FrameMeter::Add(double seconds)
{
    if (_seconds.empty()) {
        _worst = seconds;
    }
    _seconds.push_back(seconds);
    _worst = std::max(_worst, seconds);
    _sortedValid = false;
}

void FrameMeter::Clear()
{
    _seconds.clear();
    // The old sorted copy may stay; this flag keeps it from being read.
    _sortedValid = false;
    _worst = 0.0;
}

double FrameMeter::Percentile(double fraction) const
{
    if (_seconds.empty()) {
        return 0.0;
    }
    if (!_sortedValid) {
        _sorted.assign(_seconds.begin(), _seconds.end());
        std::sort(_sorted.begin(), _sorted.end());
        _sortedValid = true;
    }
    const double clamped = std::clamp(fraction, 0.0, 1.0);
    // With 5 times, 0.5 gives rank 3, the middle one; 0 is raised to rank 1.
    const size_t rank = size_t(std::ceil(clamped * double(_sorted.size())));
    return _sorted[std::clamp<size_t>(rank, 1, _sorted.size()) - 1];
}

} // namespace voralind
