// Ideas for future tests: a save folder that cannot be created at start-up.
#include "progress/InitMegaGameData.h"

#include "platform/core/Engine.h"
#include "progress/MegaGameData.h"
#include "tests/progress/SaveFolderTest.h"

#include <gtest/gtest.h>

namespace voralind {
namespace {

using testing::SaveFolderTest;

constexpr const char* kToolDefaultFile = R"({"boughtStoreItems":[{"name":"Tool_default","type":0}]})";

// Stands in for a data system created after the loader: records what it saw in Awake.
class BoughtItemsProbe : public Component {
public:
    // Static, so a test can read them without holding the probe; each Awake overwrites what an
    // earlier scene left.
    static inline size_t seenCount = 0;
    static inline std::string seenFile;

protected:
    void Awake() override
    {
        const UserBoughtItems* items = MegaGameData::UserBoughtItems();
        seenCount = items ? items->BoughtStoreItems().size() : 0;
        // The "<missing>" text keeps a file that does not exist apart from one that is empty.
        seenFile = FileSystem::ReadText(Storage::DataPath() / "boughtItemsInfo.json").value_or("<missing>");
    }
};

class InitMegaGameDataTest : public SaveFolderTest {
protected:
    void LoadStoreScene()
    {
        LoadScene([](Engine& engine) {
            SceneObject* root = engine.CreateObject("GameData");
            // The loader is added before the probe, whose Awake can only see the bought items if
            // the loader has finished its work by then.
            root->AddComponent<InitMegaGameData>();
            root->AddComponent<BoughtItemsProbe>();
        });
    }
};

TEST_F(InitMegaGameDataTest, FirstLaunchWithAnEmptySaveFolder)
{
    LoadStoreScene();

    ASSERT_NE(MegaGameData::UserInfo(), nullptr);
    EXPECT_EQ(MegaGameData::UserInfo()->JsonVersion(), 1);
    EXPECT_EQ(MegaGameData::Money(), 0);
    EXPECT_EQ(MegaGameData::Diamonds(), 0);
    EXPECT_EQ(MegaGameData::TotalStars(), 0.0f);
    EXPECT_EQ(MegaGameData::OrderNumber(), 0);
    // A first launch leaves UserInfo.json unwritten, while the bought items are saved at once with
    // the default tool.
    EXPECT_FALSE(_folder.Exists("UserInfo.json"));
    EXPECT_EQ(_folder.Text("boughtItemsInfo.json"), kToolDefaultFile);
    ASSERT_NE(MegaGameData::UserBoughtItems(), nullptr);
    EXPECT_EQ(MegaGameData::UserBoughtItems()->BoughtStoreItems(),
              std::vector<BoughtStoreItem>{BoughtStoreItem("Tool_default", SkinType::Instrument)});
    EXPECT_TRUE(_log.Entries().empty());
}

TEST_F(InitMegaGameDataTest, TheLoadIsDoneBeforeComponentsCreatedAfterIt)
{
    LoadStoreScene();

    EXPECT_EQ(BoughtItemsProbe::seenCount, 1u);
    EXPECT_EQ(BoughtItemsProbe::seenFile, kToolDefaultFile);
}

TEST_F(InitMegaGameDataTest, AUserInfoWithOnlyMoneyLoadsTheRestAsDefaults)
{
    _folder.Write("UserInfo.json", R"({"_money":250})");

    LoadStoreScene();

    EXPECT_EQ(MegaGameData::Money(), 250);
    EXPECT_EQ(MegaGameData::UserInfo()->JsonVersion(), 1);
    EXPECT_EQ(MegaGameData::Diamonds(), 0);
    EXPECT_EQ(MegaGameData::TotalStars(), 0.0f);
    EXPECT_EQ(MegaGameData::OrderNumber(), 0);
    // Loading leaves a partial file as it is; the missing keys are filled in memory alone.
    EXPECT_EQ(_folder.Text("UserInfo.json"), R"({"_money":250})");
}

TEST_F(InitMegaGameDataTest, AnUnreadableUserInfoStartsFromZeroAndIsReplacedAtTheFirstChange)
{
    const char* bad[] = {"", "{\"_money\":", "not json", R"({"_money":"250"})", R"({"_diamonds":2.5})", "[250]"};
    for (const char* text : bad) {
        // Clears what the previous round left in memory, since this loop loads the scene several
        // times within one test.
        MegaGameData::Reset();
        _folder.Write("UserInfo.json", text);

        LoadStoreScene();

        EXPECT_EQ(MegaGameData::Money(), 0) << text;
        EXPECT_EQ(MegaGameData::UserInfo()->JsonVersion(), 1) << text;
        EXPECT_FALSE(_folder.Exists("UserInfo.json")) << text << ": kept aside, not in the way";

        // The first change writes the complete record: 0 + 10 is saved along with the other fields
        // at their defaults.
        MegaGameData::SetMoney(MegaGameData::Money() + 10);
        EXPECT_EQ(_folder.Text("UserInfo.json"),
                  R"({"_jsonVersion":1,"_money":10,"_diamonds":0,"_stars":0.0,"_dayCounter":0,"_completedOrders":0})");
    }
    // The log runs across all rounds, so six damaged texts give six warnings; the bought items
    // file must add none.
    EXPECT_EQ(_log.Count(LogLevel::Warning), int(std::size(bad))) << "one warning a damaged file";
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
}

TEST_F(InitMegaGameDataTest, BoughtItemsOnDiskAreKeptAndWrittenBack)
{
    // The type 2.0 is accepted as the whole number 2, and the unknown key x is ignored. Since the
    // file is rewritten from the loaded list, it comes back compact, with type 2 and no x.
    _folder.Write("boughtItemsInfo.json",
                  R"({ "boughtStoreItems": [ {"name":"Tool_default","type":0}, {"name":"Wheel_red","type":2.0,"x":1} ] })");

    LoadStoreScene();

    EXPECT_EQ(MegaGameData::UserBoughtItems()->BoughtStoreItems(),
              (std::vector<BoughtStoreItem>{{"Tool_default", SkinType::Instrument}, {"Wheel_red", SkinType::Circle}}));
    EXPECT_EQ(_folder.Text("boughtItemsInfo.json"),
              R"({"boughtStoreItems":[{"name":"Tool_default","type":0},{"name":"Wheel_red","type":2}]})");
}

TEST_F(InitMegaGameDataTest, UnreadableBoughtItemsGiveTheDefaultToolAndAreRewritten)
{
    // Cut-off text, a name of the wrong type, and an object where the list belongs: one bad entry
    // is enough to reject the whole file.
    const char* bad[] = {"{", R"({"boughtStoreItems":[{"name":1,"type":0}]})", R"({"boughtStoreItems":{}})"};
    for (const char* text : bad) {
        MegaGameData::Reset();
        _folder.Write("boughtItemsInfo.json", text);

        LoadStoreScene();

        EXPECT_EQ(MegaGameData::UserBoughtItems()->BoughtStoreItems().size(), 1u) << text;
        EXPECT_EQ(_folder.Text("boughtItemsInfo.json"), kToolDefaultFile) << text;
    }
}

TEST_F(InitMegaGameDataTest, AListWithoutTheDefaultToolStaysWithoutIt)
{
    // An empty list is still a readable answer, so the default tool, which replaces a missing or
    // damaged file, is not added.
    _folder.Write("boughtItemsInfo.json", R"({"boughtStoreItems":[]})");

    LoadStoreScene();

    EXPECT_TRUE(MegaGameData::UserBoughtItems()->BoughtStoreItems().empty());
    EXPECT_EQ(_folder.Text("boughtItemsInfo.json"), R"({"boughtStoreItems":[]})");
}

TEST_F(InitMegaGameDataTest, MemoryOnlyValuesSurviveASceneLoadWhileFilesAreReadAgain)
{
    LoadStoreScene();
    auto order = std::make_shared<CraftingPlateInfo>();
    MegaGameData::SetPlateInfo(order);
    MegaGameData::SetCurrentCharacterIndex(2);
    // Written while the first scene's values are in memory, so 999 and 4 can only come from a
    // second read.
    _folder.Write("UserInfo.json", R"({"_money":999,"_completedOrders":4})");

    // The second scene has a loader of its own; running it must refresh the file data yet leave
    // the plate order and character index as they were set.
    GetEngine().RegisterScene(1, "workshop", [](Engine& engine) {
        engine.CreateObject("GameData")->AddComponent<InitMegaGameData>();
    });
    Game().LoadScene(1);

    EXPECT_EQ(MegaGameData::Money(), 999);
    EXPECT_EQ(MegaGameData::OrderNumber(), 4);
    // Compares shared pointers, so this must be the same order object, not an equal copy.
    EXPECT_EQ(MegaGameData::PlateInfo(), order);
    EXPECT_EQ(MegaGameData::CurrentCharacterIndex(), 2);
}

} // namespace
} // namespace voralind
