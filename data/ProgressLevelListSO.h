// ProgressLevelListSO: the day list, the game's progression. Each day is a
// CraftingObjectsList whose designs customers order one after another. Look-ups clamp
// the day, so past the last day its designs are served again, in order, while the
// player's day keeps counting.
//
// An empty list or an empty day has no order to give: the look-ups then answer 0 and
// null (the day list's loader logs it once), and the caller offers nothing to craft.
#pragma once

#include "data/CraftingObjectsList.h"
#include "data/DataAssets.h"

#include <string>
#include <string_view>
#include <vector>

namespace voralind {

class ProgressLevelListSO : public DataAsset {
public:
    static constexpr std::string_view AssetFolder = "ProgressLevels";
    static constexpr std::string_view DefaultName = "Days"; // the game's own list

    // The days in order; names that load nothing are left out (with their error lines).
    const std::vector<const CraftingObjectsList*>& DayList() const;
    int DayCount() const { return int(DayList().size()); }

    // Look-ups
    // day clamped to 0 .. DayCount() - 1 (0 for an empty list).
    int ClampedDay(int day) const;
    // The number of designs of the clamped day; 0 when there is none.
    int GetDayOrderCount(int day) const;
    // The design at index (clamped) of the clamped day; null for an empty list or day.
    const CraftingObjectSO* GetPlate(int day, int index) const;

    static constexpr auto Fields() { return std::tuple{Json::Field{"_dayList", &ProgressLevelListSO::_dayList}}; }

private:
    std::vector<std::string> _dayList; // CraftingObjectsList asset names
    mutable std::optional<std::vector<const CraftingObjectsList*>> _resolved;
};

} // namespace voralind
