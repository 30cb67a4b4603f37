// How a loop's seam compares with the loop's own sample-to-sample motion: the step from
// the last sample to the first, and the change of slope across the seam, each divided
// by the largest such value between neighbouring samples inside the loop. A seamless
// loop keeps both at or below 1 (the seam is one more ordinary neighbour); a click
// makes them large.
#pragma once

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace voralind::LoopSeam {

struct Seam {
    double step;
    double slopeChange;
};

inline Seam MeasureSeam(std::span<const float> x)
{
    const size_t n = x.size();
    double largestStep = 1e-9;
    double largestBend = 1e-9;
    for (size_t i = 0; i + 2 < n; ++i) {
        largestStep = std::max(largestStep, std::fabs(double(x[i + 1]) - x[i]));
        largestBend = std::max(largestBend, std::fabs(double(x[i + 2]) - 2.0 * x[i + 1] + x[i]));
    }
    const double seamStep = std::fabs(double(x[0]) - x[n - 1]);
    const double seamBend = std::fabs((double(x[1]) - x[0]) - (double(x[n - 1]) - x[n - 2]));
    return {seamStep / largestStep, seamBend / largestBend};
}

} // namespace voralind::LoopSeam
