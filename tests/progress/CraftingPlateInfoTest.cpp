/*
 * Checks the state a plate order starts with, and that setting State to Finished is enough to make
 * PlateIsCompleted true.
 */
#include "progress/CraftingPlateInfo.h"

#include <gtest/gtest.h>

namespace voralind {
namespace {

TEST(CraftingPlateInfoTest, ANewOrderHasThreeStarsNoCoinsAndIsStarted)
{
    const CraftingPlateInfo order;

    EXPECT_EQ(order.CraftingObjectSo, nullptr);
    EXPECT_EQ(order.Stars, 3);
    EXPECT_EQ(order.PlateMoney, 0);
    EXPECT_EQ(order.State, CraftingPlateState::Started);
    EXPECT_FALSE(order.PlateIsCompleted());
    // The number itself is pinned, so a state inserted ahead of Finished fails here.
    EXPECT_EQ(int32_t(CraftingPlateState::Finished), 1);
}

TEST(CraftingPlateInfoTest, IsCompletedOnceFinished)
{
    CraftingPlateInfo order;
    order.State = CraftingPlateState::Finished;

    EXPECT_TRUE(order.PlateIsCompleted());
}

} // namespace
} // namespace voralind
