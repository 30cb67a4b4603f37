// Plate unlocks: prices from the list by the number of designs owned, the coin ledger
// they spend (and that every order's payout credits), "boughtPlates.json".
//
// Ideas for future tests: an unlock while the ledger's preference cannot be written.
#include "progress/PlatesPurchaseSystem.h"

#include "data/CraftingObjectSO.h"
#include "data/DataAssets.h"
#include "data/FloatListSO.h"
#include "platform/UI.h"
#include "progress/CoinLedger.h"
#include "progress/SaveSystem.h"
#include "progress/TimeProcessor.h"
#include "tests/progress/SaveFolderTest.h"

#include <gtest/gtest.h>

namespace voralind {
namespace {

// Checks what unlocking a plate design costs, what it takes from the coin ledger and what it
// leaves on disk. A test puts its balance into the money preference, then calls Load, which builds
// a scene and attaches the five-entry price list the fixture owns. The results are read back
// through the component, CoinLedger::Value, the stored preference and the text of
// "boughtPlates.json". Some tests load a scene several times, so they reset the stored state
// between passes; plates points at the component of the latest scene.
class PlatesPurchaseSystemTest : public testing::SaveFolderTest {
protected:
    void SetUp() override
    {
        SaveFolderTest::SetUp();
        ASSERT_TRUE(Json::FromText(R"({"floats":[10,20,30,40,50]})", prices));
    }
    PlatesPurchaseSystem& Load(bool withKeeper = true)
    {
        LoadScene([this, withKeeper](Engine& engine) {
            // Without the keeper the scene has no TimeProcessor, so the ledger has only the stored
            // preference to work on.
            if (withKeeper) {
                engine.CreateObject("TimeProcessor")->AddComponent<TimeProcessor>();
            }
            plates = engine.CreateObject("Plates")->AddComponent<PlatesPurchaseSystem>();
            // The component gets the address of the fixture's list, so a test can swap the list
            // later with another SetPrices call.
            plates->SetPrices(&prices);
        });
        return *plates;
    }
    static CraftingObjectSO Design(const char* name)
    {
        CraftingObjectSO design;
        design.SetName(name);
        return design;
    }

    FloatListSO prices;
    PlatesPurchaseSystem* plates = nullptr;
};

TEST_F(PlatesPurchaseSystemTest, ANewPlayerOwnsTheFirstThreeDesignsAndNothingIsWritten)
{
    PlatesPurchaseSystem& p = Load();

    EXPECT_EQ(PlatesPurchaseSystem::Instance(), &p);
    for (const char* name : {"Plate_00", "Plate_01", "Plate_02"}) {
        EXPECT_TRUE(p.HasPurchased(name)) << name;
    }
    EXPECT_FALSE(p.HasPurchased("Plate_03"));
    EXPECT_FALSE(_folder.Exists("boughtPlates.json"));
}

TEST_F(PlatesPurchaseSystemTest, UnlocksCostTheListEntriesInTurnThenTheLastOneAgain)
{
    SaveSystem::SaveFloatToPrefs(TimeProcessor::moneyKey, 1000.0f);
    PlatesPurchaseSystem& p = Load();
    // The entry used is the number of designs owned minus one, held at the last entry. With three
    // owned that is index 2, so 30; then 40 and 50; with six and seven owned the index would be 5
    // and 6, so it stays at 4 and the price at 50. The five unlocks cost 220 and leave 780.
    const int32_t expected[] = {30, 40, 50, 50, 50};
    float ledger = 1000.0f;
    for (int i = 0; i < 5; ++i) {
        // Read before the purchase, because the purchase raises the number owned and with it the
        // next price.
        const int32_t price = p.GetPrice();
        EXPECT_EQ(price, expected[i]) << "unlock " << i;
        const CraftingObjectSO design = Design(Concat("Plate_0", 3 + i).c_str());
        ASSERT_TRUE(p.PurchasePlate(design));
        ledger -= float(price);
        EXPECT_FLOAT_EQ(CoinLedger::Value(), ledger);
    }
    // The three starting designs are written with the first unlock, ahead of the bought ones,
    // which follow in the order of purchase.
    EXPECT_EQ(_folder.Text("boughtPlates.json"),
              R"({"boughtPlates":[{"name":"Plate_00"},{"name":"Plate_01"},{"name":"Plate_02"},{"name":"Plate_03"},)"
              R"({"name":"Plate_04"},{"name":"Plate_05"},{"name":"Plate_06"},{"name":"Plate_07"}]})");
    EXPECT_FLOAT_EQ(SaveSystem::LoadMFloatFromPrefs(TimeProcessor::moneyKey, -1.0f), ledger);
}

TEST_F(PlatesPurchaseSystemTest, AnUnlockAtExactlyTheLedgerSucceedsAndOneShortDoesNothing)
{
    const struct {
        float ledger;
        bool unlocked;
        float after;
    } cases[] = {{30.0f, true, 0.0f}, {29.0f, false, 29.0f}};
    for (const auto& c : cases) {
        // Drops the list written by the first case. Otherwise Plate_03 would already be owned and
        // the second case would be refused for that, not for the missing coin. Removing a file
        // that does not exist is no error.
        std::filesystem::remove(_folder.File("boughtPlates.json"));
        SaveSystem::SaveFloatToPrefs(TimeProcessor::moneyKey, c.ledger);
        PlatesPurchaseSystem& p = Load();

        EXPECT_EQ(p.PurchasePlate(Design("Plate_03")), c.unlocked) << c.ledger;
        EXPECT_EQ(p.HasPurchased("Plate_03"), c.unlocked) << c.ledger;
        EXPECT_FLOAT_EQ(CoinLedger::Value(), c.after) << c.ledger;
        EXPECT_EQ(_folder.Exists("boughtPlates.json"), c.unlocked) << c.ledger;
    }
}

TEST_F(PlatesPurchaseSystemTest, AnOwnedDesignIsNotBoughtAgain)
{
    SaveSystem::SaveFloatToPrefs(TimeProcessor::moneyKey, 100.0f);
    PlatesPurchaseSystem& p = Load();

    // 100 coins would cover the next price of 30, so the refusal comes from ownership and not from
    // the balance.
    EXPECT_FALSE(p.PurchasePlate(Design("Plate_01")));
    EXPECT_FLOAT_EQ(CoinLedger::Value(), 100.0f);
    EXPECT_FALSE(_folder.Exists("boughtPlates.json"));
}

TEST_F(PlatesPurchaseSystemTest, StoredListsOutsideThePricesAreClampedWithAWarning)
{
    // An empty list gives index -1, which is raised to 0 and warned about. One design gives index
    // 0 and is in range. Eight designs give index 7, which is lowered to 4, the last entry,
    // without a warning.
    const struct {
        const char* file;
        int32_t price;
        bool warns;
    } cases[] = {
        {R"({"boughtPlates":[]})", 10, true},
        {R"({"boughtPlates":[{"name":"Plate_00"}]})", 10, false},
        {R"({"boughtPlates":[{"name":"a"},{"name":"b"},{"name":"c"},{"name":"d"},{"name":"e"},{"name":"f"},{"name":"g"},{"name":"h"}]})",
         50, false},
    };
    for (const auto& c : cases) {
        _folder.Write("boughtPlates.json", c.file);
        PlatesPurchaseSystem& p = Load();
        // Cleared after loading, so the count below covers GetPrice alone.
        _log.Clear();

        EXPECT_EQ(p.GetPrice(), c.price) << c.file;
        EXPECT_EQ(_log.Count(LogLevel::Warning) > 0, c.warns) << c.file;
    }
}

TEST_F(PlatesPurchaseSystemTest, WithoutPricesNothingCanBeUnlocked)
{
    SaveSystem::SaveFloatToPrefs(TimeProcessor::moneyKey, 100.0f);
    PlatesPurchaseSystem& p = Load();
    FloatListSO empty;
    p.SetPrices(&empty);

    // A price of 0 here does not mean free: the purchase below is refused and the ledger stays
    // whole.
    EXPECT_EQ(p.GetPrice(), 0);
    EXPECT_FALSE(p.PurchasePlate(Design("Plate_03")));
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "no plate price list"));
    EXPECT_FLOAT_EQ(CoinLedger::Value(), 100.0f);
}

TEST_F(PlatesPurchaseSystemTest, TheLedgerIsSetThroughTheKeeperOrThePreferenceAlike)
{
    for (const bool withKeeper : {true, false}) {
        // Both passes start from a reset MegaGameData, a default UserInfo and 5 coins, so the
        // second cannot pass on the 50 left by the first.
        MegaGameData::Reset();
        MegaGameData::SetUserInfo(UserInfo());
        SaveSystem::SaveFloatToPrefs(TimeProcessor::moneyKey, 5.0f);
        Load(withKeeper);

        CoinLedger::SetValue(50.0f);
        // Setting replaces the balance and does not add to it, so the repeated call leaves 50, not
        // 100.
        CoinLedger::SetValue(50.0f); // a payout set again after a restart

        EXPECT_FLOAT_EQ(CoinLedger::Value(), 50.0f) << withKeeper;
        EXPECT_FLOAT_EQ(SaveSystem::LoadMFloatFromPrefs(TimeProcessor::moneyKey, -1.0f), 50.0f) << withKeeper;
        if (withKeeper) {
            EXPECT_FLOAT_EQ(TimeProcessor::Instance()->TotalMoneyEarned(), 50.0f);
        }
    }
}

} // namespace
} // namespace voralind
