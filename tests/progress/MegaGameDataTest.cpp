// Ideas for future tests: coins and diamonds changed from inside a routine while a
// scene load is pending.
#include "progress/MegaGameData.h"

#include "tests/progress/SaveFolderTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace voralind {
namespace {

using testing::SaveFolderTest;

// Checks the static store that holds the player's numbers and the current order. The setters for
// money, diamonds, stars and order count change one record in memory and at once save all of it to
// UserInfo.json, which works only after SetUserInfo has put a record there. The customer, level
// and hint values stay in memory and touch no file. Because the state is static, the tests count
// on beginning without a record, and LoadRecord gives them one without creating the file.
class MegaGameDataTest : public SaveFolderTest {
protected:
    // SetUserInfo does not save, so what a test finds in UserInfo.json afterwards was written by
    // the setter it called. The day counter keeps its default of 0.
    void LoadRecord(int32_t money, int32_t diamonds, float stars, int32_t orders)
    {
        UserInfo info;
        info.SetMoney(money);
        info.SetDiamonds(diamonds);
        info.SetStars(stars);
        info.SetCompletedOrders(orders);
        MegaGameData::SetUserInfo(info);
    }
};

TEST_F(MegaGameDataTest, AProcessStartsWithNoRecordNoOrderAndANewCustomerToChoose)
{
    EXPECT_EQ(MegaGameData::UserInfo(), nullptr);
    EXPECT_EQ(MegaGameData::UserBoughtItems(), nullptr);
    EXPECT_EQ(MegaGameData::PlateInfo(), nullptr);
    EXPECT_EQ(MegaGameData::PlateExample(), nullptr);
    EXPECT_EQ(MegaGameData::CurrentCharacterIndex(), -1);
    EXPECT_EQ(MegaGameData::LevelIndex(), 0);
    EXPECT_EQ(MegaGameData::StarsToCurrentLevel(), 0.0f);
    EXPECT_FALSE(MegaGameData::IsMaxLevel());
    EXPECT_FALSE(MegaGameData::ShowHintInstantly());
    EXPECT_FALSE(MegaGameData::CurrentPlateReCraft());
    // The names are spelled out because files already saved are found by them: a changed constant
    // would leave the old file unread.
    EXPECT_EQ(MegaGameData::USER_INFO_FILE_NAME, "UserInfo.json");
    EXPECT_EQ(MegaGameData::STORE_INFO_FILE_NAME, "boughtItemsInfo.json");
    EXPECT_EQ(MegaGameData::USER_UPGRADE_INFO_FILE_NAME, "UserUpgradeInfo.json");
}

TEST_F(MegaGameDataTest, ValuesReadZeroWhileNoPlayerRecordIsLoaded)
{
    // Even with a record on disk: it counts only once the start-up loader has read it.
    _folder.Write("UserInfo.json", R"({"_money":500,"_diamonds":8,"_stars":2.0,"_completedOrders":5})");

    EXPECT_EQ(MegaGameData::OrderNumber(), 0);
    EXPECT_EQ(MegaGameData::Money(), 0);
    EXPECT_EQ(MegaGameData::Diamonds(), 0);
    EXPECT_EQ(MegaGameData::TotalStars(), 0.0f);
}

TEST_F(MegaGameDataTest, AWriteWithNoPlayerRecordIsRefusedAndLeavesTheFileAlone)
{
    // Shorter than the six keys a save writes, so any save, even one that kept the 500, would
    // change the text.
    const char* disk = R"({"_jsonVersion":1,"_money":500})";
    _folder.Write("UserInfo.json", disk);

    MegaGameData::SetMoney(10);
    MegaGameData::SetDiamonds(1);
    MegaGameData::SetOrderNumber(1);
    MegaGameData::SetTotalStars(1.0f);

    EXPECT_EQ(_log.Count(LogLevel::Error), 4);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "No player record loaded"));
    EXPECT_EQ(_folder.Text("UserInfo.json"), disk);
    EXPECT_EQ(MegaGameData::UserInfo(), nullptr);
}

TEST_F(MegaGameDataTest, TwoMoneyWritesLeaveTheSecondValueWithAllSixKeysInOrder)
{
    LoadRecord(0, 3, 1.5f, 2);

    MegaGameData::SetMoney(100);
    // 40 has one digit less than 100, so a file written over the longer text without being cut
    // would show a leftover at its end. Diamonds, stars and orders must come through both writes
    // unchanged.
    MegaGameData::SetMoney(40);

    EXPECT_EQ(MegaGameData::Money(), 40);
    EXPECT_EQ(_folder.Text("UserInfo.json"),
              R"({"_jsonVersion":1,"_money":40,"_diamonds":3,"_stars":1.5,"_dayCounter":0,"_completedOrders":2})");
}

TEST_F(MegaGameDataTest, EveryWriteOfThePlayerRecordSavesTheWholeFile)
{
    struct Case {
        const char* name;
        std::function<void()> write;
        std::function<bool()> reads;
        const char* file;
    };
    // Each expected file differs from a default record in one key only. Money of -5 is kept as it
    // is, with no clamp at zero, and a star value without a fraction is still written as 0.0.
    const Case cases[] = {
        {"money below zero", [] { MegaGameData::SetMoney(-5); }, [] { return MegaGameData::Money() == -5; },
         R"({"_jsonVersion":1,"_money":-5,"_diamonds":0,"_stars":0.0,"_dayCounter":0,"_completedOrders":0})"},
        {"diamonds", [] { MegaGameData::SetDiamonds(90); }, [] { return MegaGameData::Diamonds() == 90; },
         R"({"_jsonVersion":1,"_money":0,"_diamonds":90,"_stars":0.0,"_dayCounter":0,"_completedOrders":0})"},
        {"orders", [] { MegaGameData::SetOrderNumber(MegaGameData::OrderNumber() + 1); },
         [] { return MegaGameData::OrderNumber() == 1; },
         R"({"_jsonVersion":1,"_money":0,"_diamonds":0,"_stars":0.0,"_dayCounter":0,"_completedOrders":1})"},
        {"stars", [] { MegaGameData::SetTotalStars(2.5f); }, [] { return MegaGameData::TotalStars() == 2.5f; },
         R"({"_jsonVersion":1,"_money":0,"_diamonds":0,"_stars":2.5,"_dayCounter":0,"_completedOrders":0})"},
    };
    for (const Case& c : cases) {
        LoadRecord(0, 0, 0.0f, 0);
        // LoadRecord resets the numbers but not the file, so the file of the case before has to
        // go; the text read below can then only come from this setter. On the first case there is
        // nothing to remove, which is no error.
        std::filesystem::remove(_folder.File("UserInfo.json"));

        c.write();

        EXPECT_TRUE(c.reads()) << c.name;
        EXPECT_EQ(_folder.Text("UserInfo.json"), c.file) << c.name;
    }
}

TEST_F(MegaGameDataTest, SetUserInfoStoresWithoutSavingAndSetUserInfoAndSaveSaves)
{
    UserInfo info;
    info.SetMoney(12);

    MegaGameData::SetUserInfo(info);
    EXPECT_EQ(MegaGameData::Money(), 12);
    EXPECT_FALSE(_folder.Exists("UserInfo.json"));

    info.SetMoney(13);
    MegaGameData::SetUserInfoAndSave(info);
    EXPECT_EQ(MegaGameData::Money(), 13);
    EXPECT_EQ(_folder.Text("UserInfo.json"), Json::ToText(info));
}

TEST_F(MegaGameDataTest, SettingTheBoughtItemsSavesThem)
{
    UserBoughtItems items;
    items.boughtStoreItems = {{"Tool_default", SkinType::Instrument}, {"Stove_blue", SkinType::Stove}};

    MegaGameData::SetUserBoughtItems(items);

    // Stops here on null, because the next line dereferences the pointer. No player record is
    // loaded in this test, so saving the bought items does not depend on one.
    ASSERT_NE(MegaGameData::UserBoughtItems(), nullptr);
    EXPECT_EQ(*MegaGameData::UserBoughtItems(), items);
    EXPECT_EQ(_folder.Text("boughtItemsInfo.json"),
              R"({"boughtStoreItems":[{"name":"Tool_default","type":0},{"name":"Stove_blue","type":1}]})");
}

TEST_F(MegaGameDataTest, AFailedSaveKeepsTheChangeInMemoryAndThePreviousFile)
{
    LoadRecord(100, 0, 0.0f, 0);
    MegaGameData::SetMoney(110);
    const std::string saved = _folder.Text("UserInfo.json");
    // The first 30 bytes of the new text are {"_jsonVersion":1,"_money":120, so the write breaks
    // off right after the new amount. The file must still hold the complete text with 110, while
    // memory goes on with 120.
    FileSystem::SetWriteFault(FileSystem::WriteFault{.failAfterBytes = 30});

    MegaGameData::SetMoney(120);

    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Could not save UserInfo.json"));
    EXPECT_EQ(MegaGameData::Money(), 120);
    EXPECT_EQ(_folder.Text("UserInfo.json"), saved);
}

TEST_F(MegaGameDataTest, TheOrderIsSharedWithWhoeverHoldsIt)
{
    auto order = std::make_shared<CraftingPlateInfo>();
    MegaGameData::SetPlateInfo(order);

    // The finish stage writes into the order that the store scene will read.
    order->Stars = 2;
    order->PlateMoney = 35;

    // The same pointer, not an equal copy: this is why stars and coins written after SetPlateInfo
    // show up for the reader.
    EXPECT_EQ(MegaGameData::PlateInfo(), order);
    EXPECT_EQ(MegaGameData::PlateInfo()->Stars, 2);
    EXPECT_EQ(MegaGameData::PlateInfo()->PlateMoney, 35);
}

TEST_F(MegaGameDataTest, InMemoryValuesKeepWhatIsWritten)
{
    // Each value differs from the start value checked in the first test, so a setter that did
    // nothing would be noticed.
    MegaGameData::SetCurrentCharacterIndex(3);
    MegaGameData::SetLevelIndex(2);
    MegaGameData::SetStarsToCurrentLevel(1.5f);
    MegaGameData::SetIsMaxLevel(true);
    MegaGameData::SetShowHintInstantly(true);
    MegaGameData::SetCurrentPlateReCraft(true);

    EXPECT_EQ(MegaGameData::CurrentCharacterIndex(), 3);
    EXPECT_EQ(MegaGameData::LevelIndex(), 2);
    EXPECT_EQ(MegaGameData::StarsToCurrentLevel(), 1.5f);
    EXPECT_TRUE(MegaGameData::IsMaxLevel());
    EXPECT_TRUE(MegaGameData::ShowHintInstantly());
    EXPECT_TRUE(MegaGameData::CurrentPlateReCraft());
    EXPECT_TRUE(FileSystem::ListFiles(_folder.Path()).empty());
}

} // namespace
} // namespace voralind
