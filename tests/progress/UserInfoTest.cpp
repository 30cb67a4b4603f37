/*
 * Pins down how the player's counters start and how they are written to and read from JSON. The
 * texts are compared whole, so renaming, moving or adding a key fails these tests.
 */
#include "progress/UserInfo.h"

#include <gtest/gtest.h>

namespace voralind {
namespace {

TEST(UserInfoTest, ANewPlayerIsVersionOneWithEveryCountZero)
{
    const UserInfo info;

    EXPECT_EQ(info.JsonVersion(), 1);
    EXPECT_EQ(info.Money(), 0);
    EXPECT_EQ(info.Diamonds(), 0);
    EXPECT_EQ(info.Stars(), 0.0f);
    EXPECT_EQ(info.CompletedOrders(), 0);
    EXPECT_EQ(Json::ToText(info),
              R"({"_jsonVersion":1,"_money":0,"_diamonds":0,"_stars":0.0,"_dayCounter":0,"_completedOrders":0})");
}

TEST(UserInfoTest, WritesItsSixKeysInDeclarationOrder)
{
    UserInfo info;
    info.SetMoney(250);
    info.SetDiamonds(15);
    info.SetStars(7.5f);
    info.SetCompletedOrders(4);

    // The day counter was not set and is still written, as 0; no key is left out for being at its
    // default.
    EXPECT_EQ(Json::ToText(info),
              R"({"_jsonVersion":1,"_money":250,"_diamonds":15,"_stars":7.5,"_dayCounter":0,"_completedOrders":4})");
}

TEST(UserInfoTest, KeepsStoredValuesTheGameNeverChanges)
{
    // A later version and a day counter written by another build must survive a rewrite.
    const auto info = Json::Parse<UserInfo>(R"({"_jsonVersion":2,"_dayCounter":9,"_money":1})");

    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->JsonVersion(), 2);
    // Keys absent from the input, such as _diamonds, come out at their defaults, and the order is
    // the written one, not that of the input.
    EXPECT_EQ(Json::ToText(*info),
              R"({"_jsonVersion":2,"_money":1,"_diamonds":0,"_stars":0.0,"_dayCounter":9,"_completedOrders":0})");
}

} // namespace
} // namespace voralind
