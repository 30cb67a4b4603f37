// SkinPurchaseType: how a skin is had: bought in the shop, or only as a reward (gifts).
#pragma once

#include <cstdint>

namespace voralind {

enum class SkinPurchaseType : int32_t { Default = 0, Reward = 1 };

} // namespace voralind
