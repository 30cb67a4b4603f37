// The workshop's stage panels.
#pragma once

#include <cstdint>

namespace voralind {

enum class InGamePanelType : int32_t {
    None = 0,
    Molding = 1,
    MoldingEdge = 2,
    Cutting = 3,
    Painting = 4,
    Bake = 5,
    Finish = 6,
};

} // namespace voralind
