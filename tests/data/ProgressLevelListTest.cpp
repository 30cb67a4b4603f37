// ProgressLevelListSO: the day list's look-ups clamp the day and the index, serve the last
// day again past its end, and answer "no order" for an empty list or day with an error
// line instead of indexing out of range.
#include "data/ProgressLevelListSO.h"

#include "tests/support/GameTest.h"
#include "tests/support/TempAssetRoot.h"

#include <gtest/gtest.h>

namespace voralind::testing {
namespace {

// Builds day lists from JSON in a temporary asset root and checks what they answer for days and
// indices inside and outside their range. SetUp writes the plates A to D and three days: First
// with three plates, Last with two and Empty with none. List writes a day list that names some of
// those days and loads it, so the plates and days are already on disk when a look-up follows the
// names.
class ProgressLevelListTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        assets = std::make_unique<TempAssetRoot>(
            std::initializer_list<const char*>{"Data/CraftingObjects", "Data/Days", "Data/ProgressLevels"});
        for (const char* plate : {"A", "B", "C", "D"}) {
            assets->Write(std::string("Data/CraftingObjects/") + plate + ".json", "{}");
        }
        assets->Write("Data/Days/First.json", R"({"_itemsInOrder":["A","B","C"]})");
        assets->Write("Data/Days/Last.json", R"({"_itemsInOrder":["D","A"]})");
        assets->Write("Data/Days/Empty.json", R"({"_itemsInOrder":[]})");
    }
    void TearDown() override
    {
        assets.reset();
        GameTest::TearDown();
    }
    const ProgressLevelListSO* List(const std::string& name, const std::string& text)
    {
        assets->Write("Data/ProgressLevels/" + name + ".json", text);
        return DataAssets::Get<ProgressLevelListSO>(name);
    }
    // Turns a missing plate into the text "null", so a wrong look-up shows as a failed comparison
    // rather than a null dereference.
    static std::string Name(const CraftingObjectSO* plate) { return plate ? plate->AssetName() : "null"; }

    std::unique_ptr<TempAssetRoot> assets;
};

TEST_F(ProgressLevelListTest, LookUpsClampTheDayAndServeTheLastDayAgainPastTheEnd)
{
    const ProgressLevelListSO* days = List("Two", R"({"_dayList":["First","Last"]})");
    ASSERT_NE(days, nullptr);
    struct Case {
        int day;
        int index;
        int clamped;
        int count;
        const char* plate;
    };
    // Day and index are clamped separately, the index against the clamped day. For {0, 7} the
    // first day has 3 plates, so index 7 becomes 2 and gives C; for {9, 1} day 9 becomes 1, whose
    // plate 1 is A; for {-4, 1} the day becomes 0 and the plate is B.
    const Case cases[] = {
        {0, 0, 0, 3, "A"}, {0, 2, 0, 3, "C"}, {0, 7, 0, 3, "C"},  {0, -1, 0, 3, "A"},
        {1, 0, 1, 2, "D"}, {1, 1, 1, 2, "A"}, {2, 0, 1, 2, "D"},  {9, 1, 1, 2, "A"},
        {-4, 1, 0, 3, "B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(days->ClampedDay(c.day), c.clamped) << c.day;
        EXPECT_EQ(days->GetDayOrderCount(c.day), c.count) << c.day;
        EXPECT_EQ(Name(days->GetPlate(c.day, c.index)), c.plate) << c.day << "/" << c.index;
    }
}

TEST_F(ProgressLevelListTest, AnEmptyListOrDayHasNoOrderAndSaysSo)
{
    LogCapture log;
    const ProgressLevelListSO* none = List("None", R"({"_dayList":[]})");
    ASSERT_NE(none, nullptr);
    // With no days the clamp still gives 0, although no day 0 exists, so a caller can't take the
    // result as a valid index without checking the count.
    EXPECT_EQ(none->ClampedDay(3), 0);
    EXPECT_EQ(none->GetDayOrderCount(0), 0);
    EXPECT_EQ(none->GetPlate(0, 0), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The day list None has no days"));

    const ProgressLevelListSO* withEmpty = List("WithEmpty", R"({"_dayList":["First","Empty"]})");
    ASSERT_NE(withEmpty, nullptr);
    // An empty day is neither skipped nor replaced by a neighbour: day 1 counts 0 and gives no
    // plate, while day 0 in the same list still serves B.
    EXPECT_EQ(withEmpty->GetDayOrderCount(1), 0);
    EXPECT_EQ(withEmpty->GetPlate(1, 0), nullptr);
    EXPECT_EQ(Name(withEmpty->GetPlate(0, 1)), "B");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Day 1 (Empty) has no plates"));
}

} // namespace
} // namespace voralind::testing
