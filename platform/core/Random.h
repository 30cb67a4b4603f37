// The seedable random source shared by the game. The host seeds it from --seed.
#pragma once

#include "platform/core/Math.h"

#include <cstdint>

namespace voralind::Random {

void InitState(uint32_t seed);
float Value();                       // in [0, 1]
float Range(float minInclusive, float maxInclusive);
int Range(int minInclusive, int maxExclusive); // returns min when max <= min
Vector2 InsideUnitCircle();
Vector3 InsideUnitSphere();
Vector3 OnUnitSphere();

} // namespace voralind::Random
