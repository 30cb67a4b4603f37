#include "app/Autoplay.h"

#include <gtest/gtest.h>

namespace voralind {
namespace {

TEST(AutoplayTest, ACraftsLineNamesItsDesignStarsCoinsAndGameSeconds)
{
    struct Case {
        int craft;
        CraftSummary summary;
        const char* line;
    };
    const Case cases[] = {
        {1, {"Plate_00", 3, 2.996f, 75, 23.31, true}, "Craft 1: Plate_00, 3 stars (3.00), 75 coins, 23.3 s"},
        {12, {"Plate_11", 1, 0.5f, 20, 140.06, true}, "Craft 12: Plate_11, 1 star (0.50), 20 coins, 140.1 s"},
        {2, {"Plate_01", 2, 1.25f, 1, 9.0, true}, "Craft 2: Plate_01, 2 stars (1.25), 1 coin, 9.0 s"},
        {3, {"Plate_02", 0, 0.0f, 0, 600.0, false},
         "Craft 3: Plate_02 did not finish, 0 stars (0.00), 0 coins, 600.0 s"},
        {4, {"", 0, 0.0f, 0, 0.0, false}, "Craft 4: (no design) did not finish, 0 stars (0.00), 0 coins, 0.0 s"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CraftSummaryLine(c.craft, c.summary), c.line);
    }
}

} // namespace
} // namespace voralind
