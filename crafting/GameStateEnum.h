// The stages of a craft; also the keys of the stage cameras' viewpoints.
#pragma once

#include <cstdint>

namespace voralind {

enum class GameStateEnum : int32_t {
    None = 0,
    START = 1,
    MOLDING = 2,
    MOLDING_EDGE = 3,
    CUTTING = 4,
    PAINT = 5,
    BAKE = 6,
    FINISH = 7,
};

} // namespace voralind
