// DayList: the game's progression as the pattern generator writes it under assets/:
//   Data/Days/Day_NN.json             one day: the designs ordered that day, in order
//   Data/ProgressLevels/Days.json     the day list naming every day in order
// Days run from easy to hard by what a design asks of the player (a rim to shape, more
// sectors to cut, painting on or off); every design is ordered, a day never orders the
// same design twice (its record file would hold only one result) and day 0 opens with
// Plate_00. Output is deterministic text.
#pragma once

#include "tools/patterns/PatternSet.h"

#include <string>
#include <vector>

namespace voralind::DayList {

inline constexpr const char* DayListName = "Days"; // the ProgressLevelListSO asset

// The designs of each day, day by day (asset names of PlateDesigns()).
std::vector<std::vector<std::string>> Days();
// "Day_NN" for a 0-based day.
std::string DayName(int day);

// Every day's file, then the day list's.
std::vector<PatternSet::File> BuildAll();

} // namespace voralind::DayList
