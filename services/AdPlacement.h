// Which screen a rewarded advert was asked for; the reward goes back to it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace voralind {

enum class AdPlacement : int32_t { Undo = 0, DayComplete = 1, OrderComplete = 2, InteriorUpgrade = 3, NewItem = 4 };

inline constexpr int AdPlacementCount = 5;

// The name the service is handed with a show and hands back with its reward.
std::string_view AdPlacementName(AdPlacement placement);
std::optional<AdPlacement> AdPlacementFromName(std::string_view name);

} // namespace voralind
