// The reward canvas's panels, shown after a finished order.
#pragma once

#include <cstdint>
#include <string>

namespace voralind {

enum class StoreRewardPanelType : int32_t {
    OrderComplete = 0,
    DayComplete = 1,
    Gift = 2,
    PlateComplete = 3,
};

// The member's name ("Gift"); the number for a value outside the list.
inline std::string EnumName(StoreRewardPanelType type)
{
    switch (type) {
    case StoreRewardPanelType::OrderComplete: return "OrderComplete";
    case StoreRewardPanelType::DayComplete: return "DayComplete";
    case StoreRewardPanelType::Gift: return "Gift";
    case StoreRewardPanelType::PlateComplete: return "PlateComplete";
    }
    return std::to_string(int32_t(type));
}

} // namespace voralind
