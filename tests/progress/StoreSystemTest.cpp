// The bought list after start-up: purchases and their refusals, the default knife on a
// first start, the list surviving a scene reload, asset names as identity.
//
// Ideas for future tests: a purchase whose list write fails (the coins stay).
#include "progress/StoreSystem.h"

#include "data/DataAssets.h"
#include "data/InstrumentItemSO.h"
#include "progress/InitMegaGameData.h"
#include "progress/MegaGameData.h"
#include "tests/progress/SaveFolderTest.h"

#include <gtest/gtest.h>

namespace voralind {
namespace {

// Tests seed _folder, load a scene and then look at the store, the static coin count and the saved
// text. LoadStore may run several times in a test; each run builds a new scene, so use the
// reference it returned last.
class StoreSystemTest : public testing::SaveFolderTest {
protected:
    // A scene as the store and the workshop build it: the start-up loader, then the store.
    StoreSystem& LoadStore()
    {
        LoadScene([this](Engine& engine) {
            // Comes before the store so that the bought list is ready when the store starts; on a
            // first start this is what puts the default knife in it.
            engine.CreateObject("Start-up")->AddComponent<InitMegaGameData>();
            store = engine.CreateObject("Store")->AddComponent<StoreSystem>();
        });
        return *store;
    }

    // Points into the scene loaded last; null until a test loads one.
    StoreSystem* store = nullptr;
};

TEST_F(StoreSystemTest, AFirstStartOwnsTheDefaultKnifeByItsAssetName)
{
    StoreSystem& s = LoadStore();

    EXPECT_EQ(StoreSystem::Instance(), &s);
    EXPECT_TRUE(s.HasPurchased("Tool_default"));
    // The knife's authored display name is "Knife": it is not an identity.
    const auto* knife = DataAssets::Get<InstrumentItemSO>("Tool_default");
    ASSERT_NE(knife, nullptr);
    EXPECT_EQ(knife->Name(), "Knife");
    // Looking up by display name must fail, or renaming an item for the player would change what
    // is owned.
    EXPECT_FALSE(s.HasPurchased(knife->Name()));
    // Names are compared with their case: a lower-case t is another name.
    EXPECT_FALSE(s.HasPurchased("tool_default"));
}

TEST_F(StoreSystemTest, PurchasesTakeTheExactPriceOrChangeNothing)
{
    // Each row is one purchase on fresh saves. Only the price and ownership decide: 99 coins do
    // not reach 100, exactly 100 do and leave 0, 250 leave 150, and 500 do not help with an item
    // already owned.
    const struct {
        const char* what;
        int32_t coins;
        int32_t price;
        const char* item;
        bool bought;
        int32_t coinsAfter;
    } cases[] = {
        {"below the price", 99, 100, "Stove_glazed", false, 99},
        {"exactly the price", 100, 100, "Stove_glazed", true, 0},
        {"above the price", 250, 100, "Stove_glazed", true, 150},
        {"already owned", 500, 100, "Tool_default", false, 500},
        {"a gift at price 0", 0, 0, "Wheel_gold", true, 0},
    };
    for (const auto& c : cases) {
        // The coins are static and outlive a scene, so without the reset one row could start with
        // the coins of the row before. It comes before the files are written and loaded.
        MegaGameData::Reset();
        _folder.Write("UserInfo.json", Concat(R"({"_money":)", c.coins, "}"));
        // Owning the knife gives the "already owned" row something to collide with, and gives the
        // other rows a known first entry.
        _folder.Write("boughtItemsInfo.json", R"({"boughtStoreItems":[{"name":"Tool_default","type":0}]})");
        StoreSystem& s = LoadStore();
        // Taken after loading, because the start-up loader writes the list again and the text
        // could differ from the seeded one.
        const std::string listBefore = _folder.Text("boughtItemsInfo.json");
        int heard = 0;
        s.SubscribeToPurchase([&] { ++heard; });
        // Drops what loading may have logged, so that a warning found below comes from the
        // purchase.
        _log.Clear();

        // The kind is stored as passed, with no look at the catalogue: every row says Stove, so
        // even Wheel_gold is written with type 1.
        EXPECT_EQ(s.PurchaseStoreItem(c.item, SkinType::Stove, c.price), c.bought) << c.what;

        EXPECT_EQ(MegaGameData::Money(), c.coinsAfter) << c.what;
        EXPECT_EQ(heard, c.bought ? 1 : 0) << c.what;
        // A refusal must warn and a success must not; comparing the two flags checks both
        // directions.
        EXPECT_EQ(_log.Contains(LogLevel::Warning, "Can't buy"), !c.bought) << c.what;
        if (c.bought) {
            EXPECT_TRUE(s.HasPurchased(c.item)) << c.what;
            EXPECT_EQ(_folder.Text("boughtItemsInfo.json"),
                      Concat(R"({"boughtStoreItems":[{"name":"Tool_default","type":0},{"name":")", c.item,
                             R"(","type":1}]})"))
                << c.what;
        } else {
            EXPECT_EQ(_folder.Text("boughtItemsInfo.json"), listBefore) << c.what;
            // The list in memory has to stay as it was too, not only the one on disk.
            EXPECT_EQ(s.BoughtItems().BoughtStoreItems().size(), 1u) << c.what;
        }
    }
}

TEST_F(StoreSystemTest, ListenersHearOfAPurchaseOnceTheListAndTheCoinsAreSaved)
{
    _folder.Write("UserInfo.json", R"({"_money":40})");
    StoreSystem& s = LoadStore();
    std::string listSeen;
    // A value no purchase can leave here, so a listener that is never called fails the check
    // instead of passing by chance.
    int32_t coinsSeen = -1;
    s.SubscribeToPurchase([&] {
        // Read inside the callback, so these are the values a listener sees at that very moment. A
        // listener that redraws the shop relies on both being up to date: 40 - 30 = 10 coins and
        // the new item in the file.
        listSeen = _folder.Text("boughtItemsInfo.json");
        coinsSeen = MegaGameData::Money();
    });

    ASSERT_TRUE(s.PurchaseStoreItem("Color_teal", SkinType::Color, 30));

    EXPECT_NE(listSeen.find("Color_teal"), std::string::npos);
    EXPECT_EQ(coinsSeen, 10);
    EXPECT_NE(_folder.Text("UserInfo.json").find(R"("_money":10)"), std::string::npos);
}

TEST_F(StoreSystemTest, APurchaseSurvivesASceneReload)
{
    _folder.Write("UserInfo.json", R"({"_money":300})");
    // The store is used within this one statement and not kept, since the next load replaces its
    // scene.
    ASSERT_TRUE(LoadStore().PurchaseStoreItem("Wheel_walnut", SkinType::Circle, 120));

    // The reload runs the start-up loader again, which writes the list it read.
    StoreSystem& again = LoadStore();

    EXPECT_TRUE(again.HasPurchased("Wheel_walnut"));
    EXPECT_TRUE(again.HasPurchased("Tool_default"));
    // 300 - 120 = 180: the reload neither gives the coins back nor takes them twice.
    EXPECT_EQ(MegaGameData::Money(), 180);
    EXPECT_EQ(again.BoughtItems().GetItemsOfType(SkinType::Circle),
              std::vector<BoughtStoreItem>{BoughtStoreItem("Wheel_walnut", SkinType::Circle)});
}

TEST_F(StoreSystemTest, ItemsOfATypeKeepPurchaseOrder)
{
    // No coins are needed, as all three purchases are at price 0.
    _folder.Write("UserInfo.json", R"({"_money":0})");
    StoreSystem& s = LoadStore();
    ASSERT_TRUE(s.PurchaseStoreItem("Tool_copper", SkinType::Instrument, 0));
    ASSERT_TRUE(s.PurchaseStoreItem("Color_rose", SkinType::Color, 0));
    ASSERT_TRUE(s.PurchaseStoreItem("Tool_birch", SkinType::Instrument, 0));

    const std::vector<BoughtStoreItem> tools = s.BoughtItems().GetItemsOfType(SkinType::Instrument);

    // The first start's knife counts as the oldest tool, the two bought ones follow, and the
    // colour bought between them is left out. Asserted, because the lines below index into the
    // list.
    ASSERT_EQ(tools.size(), 3u);
    EXPECT_EQ(tools[0].name, "Tool_default");
    EXPECT_EQ(tools[1].name, "Tool_copper");
    EXPECT_EQ(tools[2].name, "Tool_birch");
}

TEST_F(StoreSystemTest, NamesOwnedByDefaultCannotBeBoughtAgain)
{
    _folder.Write("UserInfo.json", R"({"_money":100})");
    StoreSystem& s = LoadStore();
    // These names count as owned without an entry in the bought list.
    s.SetOwnedByDefault({"Stove_brick"});

    EXPECT_TRUE(s.HasPurchased("Stove_brick"));
    // 100 coins would cover the price of 50, so the refusal can only come from ownership.
    EXPECT_FALSE(s.PurchaseStoreItem("Stove_brick", SkinType::Stove, 50));
    EXPECT_EQ(MegaGameData::Money(), 100);
}

TEST_F(StoreSystemTest, AnUnreadableListGivesAnEmptyListWithAWarning)
{
    LoadScene([this](Engine& engine) {
        // The text is valid JSON, but the name is a number where a string belongs. It is written
        // while the scene is built, with no start-up loader beside it, so the store itself meets
        // the bad text.
        _folder.Write("boughtItemsInfo.json", "{\"boughtStoreItems\":[{\"name\":3}]}");
        store = engine.CreateObject("Store")->AddComponent<StoreSystem>();
    });

    // One bad entry costs the whole list; the store still starts, with nothing bought.
    EXPECT_TRUE(store->BoughtItems().BoughtStoreItems().empty());
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Could not read boughtItemsInfo.json"));
}

} // namespace
} // namespace voralind
