// The kind of an instrument. Stored as its number.
#pragma once

#include <cstdint>

namespace voralind {

enum class InstrumentItemType : int32_t {
    TOOL = 0,  // cutting tool (knife); carries a clay chip
    BRUSH = 1, // paint brush
    STAMP = 2, // stamp; shows its stamp image on the instrument object
};

} // namespace voralind
