// The rim of a plate design. Stored as its number.
#pragma once

#include <cstdint>

namespace voralind {

enum class EdgeTypeEnum : int32_t {
    NONE = 0,   // plain rim: the shaping stage is skipped
    STUPID = 1, // notched
    WAVY = 2,
    ROUND = 3,  // scalloped
};

} // namespace voralind
