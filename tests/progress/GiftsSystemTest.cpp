// The gift meter: its steps by gift index, the orders each gift takes, the reset and
// advance, the wrap of the gift list, owned gifts passed over, "CurrentGiftInfo.json".
//
// Ideas for future tests: a meter left full across a restart is offered once more.
#include "tests/progress/SkinFixture.h"

#include <gtest/gtest.h>

namespace voralind::testing {
namespace {

class GiftsSystemTest : public SkinFixture {
protected:
    // One booked order, as the store books it: previous and new meter.
    std::pair<float, float> BookOrder()
    {
        // The update comes first: it empties a meter left full by the order before and moves to
        // the next gift. Read ahead of it, previous would be 1.2 instead of 0 for the order after
        // a full meter.
        gifts->UpdateGiftProgress();
        const float previous = gifts->GetCurrentProgress();
        gifts->AddProgress();
        return {previous, gifts->GetCurrentProgress()};
    }
    // Orders until the meter is full again, from an empty one.
    int OrdersToFill()
    {
        // Books at least one order before testing, so a meter that starts full does not end the
        // count at once; the cap of 100 stops the loop if the meter never fills.
        int orders = 0;
        do {
            BookOrder();
            ++orders;
        } while (!GiftsSystem::IsFull(gifts->GetCurrentProgress()) && orders < 100);
        return orders;
    }
};

TEST_F(GiftsSystemTest, TheStepShrinksForLaterGiftsAndSoTheOrdersToFillGrow)
{
    // Four steps of 0.3 give 1.2, and 0.16 needs seven orders because six give only 0.96. Index 9
    // runs past the three gifts listed, yet the step follows the index itself: its wrapped
    // position, 0, would give 0.3.
    const struct {
        int32_t giftIndex;
        float step;
        int orders;
    } cases[] = {{0, 0.3f, 4}, {1, 0.3f, 4}, {2, 0.3f, 4}, {3, 0.25f, 4}, {4, 0.2f, 5}, {5, 0.16f, 7}, {9, 0.16f, 7}};
    for (const auto& c : cases) {
        _folder.Write("CurrentGiftInfo.json", Concat(R"({"GiftIndex":)", c.giftIndex, R"(,"CurrentProgress":0.0})"));
        LoadSystems();

        EXPECT_FLOAT_EQ(gifts->GetGiftMultiplierPerOrder(), c.step) << c.giftIndex;
        EXPECT_EQ(OrdersToFill(), c.orders) << c.giftIndex;
        EXPECT_EQ(gifts->GiftIndex(), c.giftIndex) << "the index moves on at the next booking";
    }
}

TEST_F(GiftsSystemTest, ANewPlayersFirstOrdersFillTheMeterThenTheNextGiftBegins)
{
    LoadSystems();
    const float expected[] = {0.3f, 0.6f, 0.9f, 1.2f};
    for (float e : expected) {
        EXPECT_NEAR(BookOrder().second, e, 1e-6f);
    }
    EXPECT_TRUE(gifts->IsGiftReady());
    EXPECT_EQ(gifts->GetCurrentGift()->_skinItem, "Wheel_gold");

    // This fifth order finds a full meter, so booking it resets to 0 and moves to index 1 before
    // adding a step. The overshoot of 0.2 is not carried over.
    const auto [previous, current] = BookOrder();

    EXPECT_FLOAT_EQ(previous, 0.0f);
    EXPECT_FLOAT_EQ(current, 0.3f);
    EXPECT_EQ(gifts->GiftIndex(), 1);
    EXPECT_EQ(gifts->GetCurrentGift()->_skinItem, "Color_ink");
    EXPECT_EQ(_folder.Text("CurrentGiftInfo.json"), R"({"GiftIndex":1,"CurrentProgress":0.3})");
}

TEST_F(GiftsSystemTest, FourStepsOfAQuarterAreFull)
{
    _folder.Write("CurrentGiftInfo.json", R"({"GiftIndex":3,"CurrentProgress":0.75})");
    LoadSystems();

    gifts->AddProgress();

    EXPECT_FLOAT_EQ(gifts->GetCurrentProgress(), 1.0f);
    EXPECT_TRUE(GiftsSystem::IsFull(gifts->GetCurrentProgress()));
}

TEST_F(GiftsSystemTest, OneThresholdForTheOfferAndTheReset)
{
    // The limit lies between 0.98 and 0.9999, so a sum that rounding leaves just under 1 still
    // counts as full. IsGiftReady and UpdateGiftProgress must agree at each value, or a gift could
    // be offered twice or skipped.
    const struct {
        float progress;
        bool full;
    } cases[] = {{0.98f, false}, {0.9999f, true}, {1.0f, true}, {1.2f, true}};
    for (const auto& c : cases) {
        _folder.Write("CurrentGiftInfo.json", Concat(R"({"GiftIndex":0,"CurrentProgress":)", c.progress, "}"));
        LoadSystems();

        EXPECT_EQ(gifts->IsGiftReady(), c.full) << c.progress;
        gifts->UpdateGiftProgress();
        EXPECT_EQ(gifts->GiftIndex(), c.full ? 1 : 0) << "offered means reset next: " << c.progress;
    }
}

TEST_F(GiftsSystemTest, TheListWrapsAfterItsLastGift)
{
    // Three gifts are listed, so index 3 wraps to 3 % 3 = 0, the first.
    _folder.Write("CurrentGiftInfo.json", R"({"GiftIndex":3,"CurrentProgress":0.0})");
    LoadSystems();

    EXPECT_EQ(gifts->GetCurrentGift()->_skinItem, "Wheel_gold");
}

TEST_F(GiftsSystemTest, AGiftAlreadyOwnedIsPassedOver)
{
    LoadSystems();
    ASSERT_TRUE(store->PurchaseStoreItem("Wheel_gold", SkinType::Circle, 0));

    EXPECT_EQ(gifts->GetCurrentGift()->_skinItem, "Color_ink");

    // With all three owned, the search must end with null after one round rather than circle the
    // list forever.
    ASSERT_TRUE(store->PurchaseStoreItem("Color_ink", SkinType::Color, 0));
    ASSERT_TRUE(store->PurchaseStoreItem("Stove_glazed", SkinType::Stove, 0));
    EXPECT_EQ(gifts->GetCurrentGift(), nullptr) << "every gift is owned: nothing to offer";
}

TEST_F(GiftsSystemTest, AnEmptyGiftListNeverOffers)
{
    // The stored meter is full at 1.5, but readiness also needs a gift to give. Index 7 cannot be
    // wrapped here either, since a remainder by a list size of 0 is undefined.
    _assets.Write("Data/Gifts/Gifts.json", R"({"_skins":[]})");
    _folder.Write("CurrentGiftInfo.json", R"({"GiftIndex":7,"CurrentProgress":1.5})");
    LoadSystems();

    EXPECT_EQ(gifts->GetCurrentGift(), nullptr);
    EXPECT_FALSE(gifts->IsGiftReady());
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "The gift list is empty"));
}

TEST_F(GiftsSystemTest, ANegativeStoredIndexStartsFromTheFirstGift)
{
    // A negative index becomes 0 and is not wrapped: in C++ -4 % 3 is -1, which is no valid
    // position.
    _folder.Write("CurrentGiftInfo.json", R"({"GiftIndex":-4,"CurrentProgress":0.5})");
    LoadSystems();

    EXPECT_EQ(gifts->GiftIndex(), 0);
    EXPECT_EQ(gifts->GetCurrentGift()->_skinItem, "Wheel_gold");
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Gift index -4"));
}

} // namespace
} // namespace voralind::testing
