/*
 * Pins the exact text CraftSummaryLine builds for finished, stopped and unfinished crafts.
 */
#include "app/Autoplay.h"

#include <gtest/gtest.h>

namespace voralind {
namespace {

TEST(AutoplayTest, AnOrdersLineNamesItsDayDesignOutcomeStarsPayoutAndGameSeconds)
{
    struct Case {
        int craft;
        int crafts;
        CraftSummary summary;
        const char* line;
    };
    // Day and order are held from 0 and printed from 1, so 4 and 2 read as day 5 order 3. Rounding
    // shows in 2.996 becoming 3.00 and 140.06 becoming 140.1. The two flags pick the outcome: the
    // first gives finished, the second stopped, neither did not finish. An empty name prints as
    // (no design).
    const Case cases[] = {
        {1, 3, {"Plate_00", 3, 2.996f, 75, 0, 0, 0, 23.31, true, false},
         "Craft 1 of 3: day 1 order 1, Plate_00 finished, stars 3.00, coins 75, diamonds 0, 23.3 s"},
        {12, 12, {"Plate_11", 1, 0.5f, 20, 65, 4, 2, 140.06, true, false},
         "Craft 12 of 12: day 5 order 3, Plate_11 finished, stars 0.50, coins 20, diamonds 65, 140.1 s"},
        {2, 5, {"Plate_01", 2, 1.25f, 35, 0, 0, 1, 9.0, false, true},
         "Craft 2 of 5: day 1 order 2, Plate_01 stopped, stars 1.25, coins 35, diamonds 0, 9.0 s"},
        {3, 3, {"Plate_02", 0, 0.0f, 0, 0, 1, 0, 600.0, false, false},
         "Craft 3 of 3: day 2 order 1, Plate_02 did not finish, stars 0.00, coins 0, diamonds 0, 600.0 s"},
        {4, 4, {"", 0, 0.0f, 0, 0, 0, 0, 0.0, false, false},
         "Craft 4 of 4: day 1 order 1, (no design) did not finish, stars 0.00, coins 0, diamonds 0, 0.0 s"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CraftSummaryLine(c.craft, c.crafts, c.summary), c.line);
    }
}

} // namespace
} // namespace voralind
