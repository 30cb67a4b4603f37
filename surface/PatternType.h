// What a pattern of a template is traced as. Stored as its number.
#pragma once

#include <cstdint>

namespace voralind {

enum class PatternType : int32_t {
    Normal = 0,   // a line: traced, then completed by drawing its whole curve
    Fillable = 1, // an outline: traced and drawn like a line, then its inside is flood-filled
    Stamp = 2,    // a stamp spot at the centre of the curve's bounds; the curve is never drawn
};

} // namespace voralind
