// A pattern's colour: its index in the holder's palette. Stored as its number.
#pragma once

#include <cstdint>

namespace voralind {

enum class ColorEnum : int32_t { FIRST = 0, SECOND = 1, THIRD = 2 };

} // namespace voralind
