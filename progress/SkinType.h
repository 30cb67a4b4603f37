// SkinType: the kind of a store item and of a skin; stored in save files as its number.
#pragma once

#include <cstdint>

namespace voralind {

enum class SkinType : int32_t { Instrument = 0, Stove = 1, Circle = 2, Color = 3 };

} // namespace voralind
