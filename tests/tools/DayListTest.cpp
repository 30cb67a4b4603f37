// The day list generator: the committed days are what it writes now, the days follow the
// game's rules (two to four distinct designs, every design ordered, day 0 opening with
// Plate_00) and the game reads them back as written.
// To refresh them: build, then run voralind-patterns.
#include "GeneratedContent.h"

#include "data/DataAssets.h"
#include "data/ProgressLevelListSO.h"
#include "tools/patterns/DayList.h"
#include "tools/patterns/PlateDesign.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

namespace voralind {
namespace {

using GeneratedContent::CommittedAssets;

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DayListTest, CommittedDaysAreWhatTheGeneratorMakes)
{
    std::set<std::string> made;
    for (const PatternSet::File& file : DayList::BuildAll()) {
        const std::filesystem::path path = CommittedAssets() / file.path;
        made.insert(file.path);
        const std::string committed = ReadText(path);
        ASSERT_FALSE(committed.empty()) << path << " is missing; run voralind-patterns";
        EXPECT_TRUE(committed == file.text) << path << " differs from the generator; run voralind-patterns";
    }
    // A day dropped from the generator must not stay behind for the game to find.
    for (const char* folder : {"Data/Days", "Data/ProgressLevels"}) {
        for (const auto& entry : std::filesystem::directory_iterator(CommittedAssets() / folder)) {
            const std::string relative = std::string(folder) + "/" + entry.path().filename().string();
            EXPECT_TRUE(made.count(relative)) << relative << " is not made by voralind-patterns";
        }
    }
}

TEST(DayListTest, DaysOrderTwoToFourDistinctDesignsAndCoverEveryDesign)
{
    std::set<std::string> designs;
    for (const PlateDesign& design : PlateDesigns()) {
        designs.insert(design.name);
    }
    const std::vector<std::vector<std::string>> days = DayList::Days();
    ASSERT_GE(days.size(), 10u);
    ASSERT_FALSE(days[0].empty());
    EXPECT_EQ(days[0][0], "Plate_00");
    std::set<std::string> ordered;
    for (size_t day = 0; day < days.size(); ++day) {
        EXPECT_GE(days[day].size(), 2u) << "day " << day;
        EXPECT_LE(days[day].size(), 4u) << "day " << day;
        // One record file per piece: the same design twice in a day would count one result twice.
        EXPECT_EQ(std::set<std::string>(days[day].begin(), days[day].end()).size(), days[day].size()) << "day " << day;
        for (const std::string& name : days[day]) {
            EXPECT_TRUE(designs.count(name)) << name << " on day " << day << " is no design";
            ordered.insert(name);
        }
    }
    EXPECT_EQ(ordered, designs) << "every design is ordered on some day";
}

TEST(DayListTest, TheGameReadsTheCommittedDaysAsGenerated)
{
    const ProgressLevelListSO* list = DataAssets::Get<ProgressLevelListSO>(ProgressLevelListSO::DefaultName);
    ASSERT_NE(list, nullptr);
    const std::vector<std::vector<std::string>> days = DayList::Days();
    ASSERT_EQ(list->DayCount(), int(days.size()));
    for (int day = 0; day < list->DayCount(); ++day) {
        ASSERT_EQ(list->GetDayOrderCount(day), int(days[size_t(day)].size())) << "day " << day;
        for (int i = 0; i < list->GetDayOrderCount(day); ++i) {
            const CraftingObjectSO* plate = list->GetPlate(day, i);
            ASSERT_NE(plate, nullptr);
            EXPECT_EQ(plate->AssetName(), days[size_t(day)][size_t(i)]);
        }
    }
}

} // namespace
} // namespace voralind
