// Gradient: a colour over 0..1 from colour keys and alpha keys, blended linearly between
// keys and held beyond the first and last. Without keys it is opaque white.
#pragma once

#include "platform/core/Math.h"

#include <vector>

namespace voralind {

struct GradientColorKey {
    float time = 0.0f;
    Color color = Color::White(); // its alpha is ignored
};

struct GradientAlphaKey {
    float time = 0.0f;
    float alpha = 1.0f;
};

struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    // From one colour (its alpha included) to another.
    static Gradient Between(Color from, Color to);
    Color Evaluate(float t) const;
};

} // namespace voralind
