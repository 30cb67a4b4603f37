// The rules of a craft that several stages share: which optional stages a design
// has, what a working stage pays and how the stars settle.
#pragma once

#include "data/CraftingObjectSO.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace voralind::CraftRules {

// Molding is followed by rim shaping only for a rim other than NONE at symmetry 8 or less.
inline bool ShapesRim(const CraftingObjectSO& design)
{
    return design.EdgeTypeEnum() != EdgeTypeEnum::NONE && design.SymmetryCount() <= 8;
}
// Cutting is followed by painting only when the design is painted.
inline bool Paints(const CraftingObjectSO& design) { return design.PaintingIsEnabled(); }
// A working stage pays its progress bar's bonus, then a flat 10.
inline constexpr int32_t FlatStageMoney = 10;
// The stove's 1 to 3 stars settle the traced score: their mean, kept within 1..3.
inline float StarsAfterBaking(float stars, int32_t stoveStars)
{
    return std::clamp((stars + float(stoveStars)) * 0.5f, 1.0f, 3.0f);
}
// The order keeps whole stars, rounded up.
inline int32_t OrderStars(float stars) { return int32_t(std::ceil(stars)); }

} // namespace voralind::CraftRules
