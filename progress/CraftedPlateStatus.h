// Where a crafted plate stands in the auction: waiting for its time to run out, sold,
// or finished with (its money taken). Stored as its number in "blankInfo.txt".
#pragma once

#include <cstdint>

namespace voralind {

enum class CraftedPlateStatus : int32_t {
    WAITING = 0,
    SOLD = 1,
    FINISHED = 2,
};

} // namespace voralind
