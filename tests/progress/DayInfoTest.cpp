/*
 * Exercises the player's saved place, a day index and an order index within that day. Save and
 * IncreaseDayOrderIndex write it to a file, Load reads it back, and a missing or damaged file
 * yields day 0, order 0. Each test gets its own temporary save folder.
 */
#include "progress/DayInfo.h"

#include "progress/FileUtils.h"
#include "tests/support/TempSaveFolder.h"

#include <gtest/gtest.h>

namespace voralind::testing {
namespace {

class DayInfoTest : public ::testing::Test {
protected:
    TempSaveFolder _folder;
};

TEST_F(DayInfoTest, ANewPlayerStartsAtDayZeroOrderZero)
{
    EXPECT_EQ(DayInfo::Load(), DayInfo(0, 0));
}

TEST_F(DayInfoTest, AnUnreadableFileGivesDayZeroOrderZero)
{
    ASSERT_TRUE(FileUtils::WriteText(DayInfo::FILE_NAME, "{\"dayIndex\": oops"));
    EXPECT_EQ(DayInfo::Load(), DayInfo(0, 0));
}

TEST_F(DayInfoTest, WritesItsTwoKeysInOrder)
{
    DayInfo(2, 1).Save();
    EXPECT_EQ(FileUtils::ReadText(DayInfo::FILE_NAME).value_or(""), R"({"dayIndex":2,"dayOrderIndex":1})");
    EXPECT_EQ(DayInfo::Load(), DayInfo(2, 1));
}

TEST_F(DayInfoTest, MovesOnOneOrderAndReturnsThePlaceOfTheOrderJustFinished)
{
    struct Case {
        DayInfo before;
        int32_t ordersInDay;
        DayInfo after;
    };
    const Case cases[] = {
        {{0, 0}, 3, {0, 1}},
        {{0, 1}, 3, {0, 2}},
        {{0, 2}, 3, {1, 0}}, // the day's last order completes it
        {{4, 0}, 1, {5, 0}}, // a day of one order
        {{1, 7}, 3, {2, 0}}, // past the day's end (the list got shorter): the next day
    };
    // All cases share one folder, so each Load must see the file its own step wrote. From day 0,
    // order 2 of 3, the next index would be 3, which reaches the count, so the place becomes day
    // 1, order 0, while the returned value is still day 0, order 2.
    for (const Case& c : cases) {
        DayInfo place = c.before;
        const DayInfo finished = place.IncreaseDayOrderIndex(c.ordersInDay);
        EXPECT_EQ(finished, c.before);
        EXPECT_EQ(place, c.after) << c.before.DayIndex() << "/" << c.before.DayOrderIndex();
        EXPECT_EQ(DayInfo::Load(), c.after) << "saved at once";
    }
}

} // namespace
} // namespace voralind::testing
