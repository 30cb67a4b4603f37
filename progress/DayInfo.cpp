/*
 * Loads, advances and saves the player's place through FileUtils.
 */
#include "progress/DayInfo.h"

#include "progress/FileUtils.h"

namespace voralind {

DayInfo DayInfo::Load()
{
    return FileUtils::LoadObject(FILE_NAME, [] { return DayInfo(); });
}

DayInfo DayInfo::IncreaseDayOrderIndex(int32_t maxOrdersInDay)
{
    const DayInfo finished = *this;
    ++dayOrderIndex;
    // With 3 orders a day, day 2 order 2 moves to day 3 order 0.
    if (dayOrderIndex >= maxOrdersInDay) {
        ++dayIndex;
        dayOrderIndex = 0;
    }
    Save();
    return finished;
}

void DayInfo::Save() const { FileUtils::SaveObject(*this, FILE_NAME); }

} // namespace voralind
