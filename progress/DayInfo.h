// DayInfo: the player's place in the progression, "dayInfo.json": the current day and
// the index, within it, of the next order to serve. It moves on by one order per
// finished order; past the last day the look-ups clamp, so dayIndex may keep growing.
#pragma once

#include "platform/Storage.h"

#include <cstdint>
#include <string_view>

namespace voralind {

class DayInfo {
public:
    static constexpr std::string_view FILE_NAME = "dayInfo.json";

    DayInfo() = default;
    DayInfo(int32_t day, int32_t order) : dayIndex(day), dayOrderIndex(order) {}

    // The saved record; day 0, order 0 when the file is missing or unreadable.
    static DayInfo Load();
    // Moves on by one order (to the next day after the day's last one, order 0) and saves.
    // Returns a copy of the place before the move: the order just finished.
    DayInfo IncreaseDayOrderIndex(int32_t maxOrdersInDay);
    void Save() const;

    int32_t DayIndex() const { return dayIndex; }
    int32_t DayOrderIndex() const { return dayOrderIndex; }

    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"dayIndex", &DayInfo::dayIndex},
                          Json::Field{"dayOrderIndex", &DayInfo::dayOrderIndex}};
    }
    friend bool operator==(const DayInfo&, const DayInfo&) = default;

private:
    int32_t dayIndex = 0;      // 0-based
    int32_t dayOrderIndex = 0; // 0-based, within the day
};

} // namespace voralind
