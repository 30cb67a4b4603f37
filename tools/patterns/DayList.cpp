#include "tools/patterns/DayList.h"

#include <cstdio>

namespace voralind::DayList {
namespace {

std::string NameArray(const std::vector<std::string>& names)
{
    std::string text = "[";
    for (size_t i = 0; i < names.size(); ++i) {
        text += (i ? ",\"" : "\"") + names[i] + "\"";
    }
    return text + "]";
}

} // namespace

std::vector<std::vector<std::string>> Days()
{
    // Plate_00, Plate_06, Plate_08 and Plate_10 have no rim; Plate_04 and Plate_08 are cut
    // only; Plate_02 and Plate_07 have the straight rim, Plate_01, Plate_04 and Plate_11 the
    // wavy one, Plate_03, Plate_05 and Plate_09 the round one. A new rim comes in a short day.
    return {
        {"Plate_00", "Plate_08"},
        {"Plate_06", "Plate_00", "Plate_04"},
        {"Plate_02", "Plate_08", "Plate_06"},
        {"Plate_01", "Plate_04", "Plate_00"},
        {"Plate_07", "Plate_02", "Plate_10", "Plate_08"},
        {"Plate_09", "Plate_06", "Plate_01"},
        {"Plate_11", "Plate_07", "Plate_04", "Plate_10"},
        {"Plate_03", "Plate_09", "Plate_02"},
        {"Plate_05", "Plate_11", "Plate_08", "Plate_01"},
        {"Plate_10", "Plate_03", "Plate_07"},
        {"Plate_05", "Plate_09", "Plate_11", "Plate_06"},
        {"Plate_03", "Plate_10", "Plate_05", "Plate_04"},
    };
}

std::string DayName(int day)
{
    char name[16];
    std::snprintf(name, sizeof name, "Day_%02d", day);
    return name;
}

std::vector<PatternSet::File> BuildAll()
{
    std::vector<PatternSet::File> files;
    std::vector<std::string> dayNames;
    const std::vector<std::vector<std::string>> days = Days();
    for (size_t day = 0; day < days.size(); ++day) {
        dayNames.push_back(DayName(int(day)));
        files.push_back({"Data/Days/" + dayNames.back() + ".json",
                         "{\"_itemsInOrder\":" + NameArray(days[day]) + "}\n"});
    }
    files.push_back({std::string("Data/ProgressLevels/") + DayListName + ".json",
                     "{\"_dayList\":" + NameArray(dayNames) + "}\n"});
    return files;
}

} // namespace voralind::DayList
