/*
 * Resolves the day names once, then answers look-ups by day and plate index. Every look-up reaches
 * DayList, so whichever comes first also triggers the checks for empty lists and days.
 */
#include "data/ProgressLevelListSO.h"

#include <algorithm>

namespace voralind {

const std::vector<const CraftingObjectsList*>& ProgressLevelListSO::DayList() const
{
    if (!_resolved) {
        _resolved.emplace(DataAssets::Resolve<CraftingObjectsList>(_dayList));
        if (_resolved->empty()) {
            Log::Error("data", Concat("The day list ", AssetName(), " has no days"));
        }
        // Items() resolves each day's designs here, so bad design names are logged up front.
        for (size_t day = 0; day < _resolved->size(); ++day) {
            if ((*_resolved)[day]->Items().Count() == 0) {
                Log::Error("data", Concat("Day ", day, " (", (*_resolved)[day]->AssetName(), ") has no plates"));
            }
        }
    }
    return *_resolved;
}

// The inner max keeps the upper bound at 0 for an empty list, as std::clamp needs low <= high.
// With 3 days, day 7 gives 2 and day -1 gives 0.
int ProgressLevelListSO::ClampedDay(int day) const { return std::clamp(day, 0, std::max(DayCount() - 1, 0)); }

int ProgressLevelListSO::GetDayOrderCount(int day) const
{
    const std::vector<const CraftingObjectsList*>& days = DayList();
    return days.empty() ? 0 : int(days[size_t(ClampedDay(day))]->Items().Count());
}

const CraftingObjectSO* ProgressLevelListSO::GetPlate(int day, int index) const
{
    const int count = GetDayOrderCount(day);
    if (count == 0) {
        return nullptr;
    }
    return DayList()[size_t(ClampedDay(day))]->Item(std::clamp(index, 0, count - 1));
}

} // namespace voralind
