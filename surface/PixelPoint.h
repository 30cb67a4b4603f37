// A texel position of a fill: column x, row y (row 0 at v = 0).
#pragma once

#include <cstdint>

namespace voralind {

struct PixelPoint {
    int32_t x = 0;
    int32_t y = 0;

    PixelPoint() = default;
    PixelPoint(int32_t px, int32_t py) : x(px), y(py) {}
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

} // namespace voralind
