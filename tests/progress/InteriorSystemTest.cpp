// Interior upgrades: prices by level, the highest level and "MAX", upgrades that write
// the file before taking the diamonds, stored levels clamped into the authored range,
// the looks shown per level, "UserUpgradeInfo.json".
//
// Ideas for future tests: the upgrade effect at its authored position and rotation.
#include "progress/InteriorSystem.h"

#include "data/DataAssets.h"
#include "progress/MegaGameData.h"
#include "tests/progress/SaveFolderTest.h"

#include <gtest/gtest.h>

namespace voralind::testing {
namespace {

// Runs InteriorSystem in a small scene on top of a save folder. A test that needs stored levels
// writes UserUpgradeInfo.json first; Load then puts the diamonds into MegaGameData, builds the
// scene with the given kinds and steps one frame, and after that the levels, prices and files are
// checked. The diamonds live in static state and the levels in the file, so a second Load replaces
// the diamonds but reads the levels found on disk. Two tests build their scene by hand, one to
// keep hold of the looks and one to leave the levels out.
class InteriorSystemTest : public SaveFolderTest {
protected:
    // One kind with the levels' prices (and an object per level); the others absent
    // unless given.
    static UpgradeLevelObjectsType Kind(UpgradeType type, std::vector<int32_t> prices)
    {
        // The position in prices is the level: {50, 120, 300, 0} gives levels 0 to 3, each holding
        // the cost of leaving it, and the 0 belongs to the top level, which has no next one. The
        // object lists stay empty here.
        UpgradeLevelObjectsType kind;
        kind._upgradeType = type;
        for (int32_t price : prices) {
            kind._objects.push_back({{}, price});
        }
        return kind;
    }
    InteriorSystem& Load(std::vector<UpgradeLevelObjectsType> kinds, int32_t diamonds = 0)
    {
        // A record has to be in place before the diamonds are set, since MegaGameData refuses the
        // write without one. UserUpgradeInfo.json is left as the test wrote it.
        MegaGameData::SetUserInfo(UserInfo());
        MegaGameData::SetDiamonds(diamonds);
        LoadScene([this, kinds](Engine& engine) {
            SceneObject* object = engine.CreateObject("Interior");
            object->SetActive(false); // authored before it is created, as a scene would
            interior = object->AddComponent<InteriorSystem>();
            interior->SetAllUpgrades(kinds);
            object->SetActive(true);
        });
        Step();
        return *interior;
    }
    static std::vector<UpgradeLevelObjectsType> Example()
    {
        return {Kind(UpgradeType::Floor, {50, 120, 300, 0}), Kind(UpgradeType::Decor, {10, 0}),
                Kind(UpgradeType::Ceil, {20, 40, 0})};
    }

    InteriorSystem* interior = nullptr;
};

TEST_F(InteriorSystemTest, AFirstLaunchIsAtLevelZeroEverywhereAndWritesNothing)
{
    InteriorSystem& i = Load(Example());

    for (UpgradeType type : {UpgradeType::Floor, UpgradeType::Decor, UpgradeType::Ceil}) {
        EXPECT_EQ(i.GetUpgradeLevel(type), 0) << UpgradeTypeName(type);
    }
    EXPECT_FALSE(_folder.Exists("UserUpgradeInfo.json"));
    EXPECT_EQ(i.Upgrades(), InteriorSystem::CreateEmptyBoughtItems());
}

TEST_F(InteriorSystemTest, EachLevelNeedsItsPriceAndTheTopIsMax)
{
    const struct {
        int32_t level;
        int32_t price;
        bool max;
        const char* label;
    } cases[] = {{0, 50, false, "50"}, {1, 120, false, "120"}, {2, 300, false, "300"}, {3, 0, true, "MAX"}};
    // For level 1 the price is 120, so 119 diamonds must refuse and 120 allow. At level 3 the
    // price is 0 and the two runs have -1 and 0 diamonds; with 0 the price is covered, so only the
    // top-level check can still refuse.
    for (const auto& c : cases) {
        _folder.Write("UserUpgradeInfo.json",
                      Concat(R"({"userUpgrades":[{"UpgradeType":0,"Level":)", c.level, "}]}"));
        for (const int32_t diamonds : {c.price - 1, c.price}) {
            InteriorSystem& i = Load(Example(), diamonds);

            EXPECT_EQ(i.GetUpgradePrice(UpgradeType::Floor), c.price) << c.level;
            EXPECT_EQ(i.UpgradeIsMaxLevel(UpgradeType::Floor), c.max) << c.level;
            EXPECT_EQ(i.PriceLabel(UpgradeType::Floor), c.label) << c.level;
            EXPECT_EQ(i.CanUpgrade(UpgradeType::Floor), !c.max && diamonds >= c.price) << c.level << " " << diamonds;
        }
    }
}

TEST_F(InteriorSystemTest, AnUpgradeWithExactlyThePriceLeavesNoDiamonds)
{
    InteriorSystem& i = Load(Example(), 50);

    ASSERT_TRUE(i.AddUpgrade(UpgradeType::Floor));

    EXPECT_EQ(MegaGameData::Diamonds(), 0);
    EXPECT_EQ(i.GetUpgradeLevel(UpgradeType::Floor), 1);
    // All three kinds are written although one changed, in the order of CreateEmptyBoughtItems and
    // not in that of Example.
    EXPECT_EQ(_folder.Text("UserUpgradeInfo.json"),
              R"({"userUpgrades":[{"UpgradeType":2,"Level":0},{"UpgradeType":1,"Level":0},{"UpgradeType":0,"Level":1}]})");
    EXPECT_NE(_folder.Text("UserInfo.json").find(R"("_diamonds":0)"), std::string::npos);
}

TEST_F(InteriorSystemTest, AnUpgradeThePlayerCannotAffordOrAtTheTopDoesNothing)
{
    // 49 is one short of the first Floor price; 1000 would pay for any Floor level, so the second
    // case is refused only because level 3 is the top.
    const struct {
        const char* file;
        int32_t diamonds;
    } cases[] = {
        {R"({"userUpgrades":[{"UpgradeType":0,"Level":0}]})", 49},
        {R"({"userUpgrades":[{"UpgradeType":0,"Level":3}]})", 1000},
    };
    for (const auto& c : cases) {
        _folder.Write("UserUpgradeInfo.json", c.file);
        InteriorSystem& i = Load(Example(), c.diamonds);
        const int32_t level = i.GetUpgradeLevel(UpgradeType::Floor);

        EXPECT_FALSE(i.AddUpgrade(UpgradeType::Floor)) << c.file;

        EXPECT_EQ(MegaGameData::Diamonds(), c.diamonds) << c.file;
        EXPECT_EQ(i.GetUpgradeLevel(UpgradeType::Floor), level) << c.file;
        // The text must match to the byte, so a save of the same levels in another layout would
        // fail too.
        EXPECT_EQ(_folder.Text("UserUpgradeInfo.json"), c.file) << c.file;
    }
}

TEST_F(InteriorSystemTest, StoredLevelsOutsideTheRangeAreClampedWithAWarning)
{
    _folder.Write("UserUpgradeInfo.json",
                  R"({"userUpgrades":[{"UpgradeType":0,"Level":99},{"UpgradeType":2,"Level":-3}]})");
    InteriorSystem& i = Load(Example(), 500);

    // Floor has four entries, so 99 comes down to 3; the -3 of Ceil comes up to 0, where the price
    // is 20. Decor is not in the file at all, and 500 diamonds cover its first price of 10.
    EXPECT_EQ(i.GetUpgradeLevel(UpgradeType::Floor), 3);
    EXPECT_TRUE(i.UpgradeIsMaxLevel(UpgradeType::Floor));
    EXPECT_EQ(i.GetUpgradeLevel(UpgradeType::Ceil), 0);
    EXPECT_EQ(i.GetUpgradePrice(UpgradeType::Ceil), 20);
    EXPECT_EQ(i.GetUpgradeLevel(UpgradeType::Decor), 0) << "a kind missing from the file starts at 0";
    EXPECT_TRUE(i.CanUpgrade(UpgradeType::Decor));
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Stored Floor level 99 is outside 0..3"));
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Stored Ceil level -3"));
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "No stored Decor level"));
}

TEST_F(InteriorSystemTest, EachKindShowsTheObjectsOfItsLevelOnly)
{
    _folder.Write("UserUpgradeInfo.json", R"({"userUpgrades":[{"UpgradeType":0,"Level":1}]})");
    std::vector<SceneObject*> looks;
    MegaGameData::SetUserInfo(UserInfo());
    MegaGameData::SetDiamonds(120);
    LoadScene([&](Engine& engine) {
        UpgradeLevelObjectsType floor = Kind(UpgradeType::Floor, {50, 120, 300, 0});
        // By reference, because the looks must be in floor itself before it is copied into the
        // list for SetAllUpgrades.
        for (UpgradeLevelObjects& level : floor._objects) {
            SceneObject* look = engine.CreateObject("Floor look");
            looks.push_back(look);
            level._levelObjects.push_back(look);
        }
        interior = engine.CreateObject("Interior")->AddComponent<InteriorSystem>();
        interior->SetAllUpgrades({floor});
    });
    Step();
    auto shown = [&] {
        std::vector<bool> active;
        for (SceneObject* look : looks) {
            active.push_back(look->ActiveSelf());
        }
        return active;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, false}));

    // The 120 diamonds are exactly the price of level 1. The look has to change inside AddUpgrade,
    // as no frame is stepped before the next check.
    ASSERT_TRUE(interior->AddUpgrade(UpgradeType::Floor));

    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false}));
}

TEST_F(InteriorSystemTest, TheUpgradeEffectIsGoneTwoSecondsLater)
{
    InteriorSystem& i = Load(Example(), 50);
    i.SetEffect(std::make_shared<ObjectTemplate>("Upgrade effect", [](SceneObject&) {}), nullptr);

    ASSERT_TRUE(i.AddUpgrade(UpgradeType::Floor));
    Step();
    EXPECT_NE(FindObjectByName("Upgrade effect"), nullptr);
    // Seconds times 60 gives steps, so an EffectSeconds of 2 is 120 steps, and two more keep the
    // check clear of the boundary.
    Step(int(InteriorSystem::EffectSeconds * 60.0f) + 2);

    EXPECT_EQ(FindObjectByName("Upgrade effect"), nullptr);
}

TEST_F(InteriorSystemTest, WithoutAuthoredLooksTheShopRoomsPricesApply)
{
    const auto* room = DataAssets::Get<InteriorLevelsSO>(InteriorLevelsSO::Shop);
    ASSERT_NE(room, nullptr);
    MegaGameData::SetUserInfo(UserInfo());
    LoadScene([this](Engine& engine) { interior = engine.CreateObject("Interior")->AddComponent<InteriorSystem>(); });

    // No file is written and no levels are set, so each kind stands at level 0 and levels[0] holds
    // the price to expect.
    for (const InteriorKind& kind : room->Kinds()) {
        EXPECT_EQ(interior->GetUpgradePrice(kind.type), kind.levels[0].price) << UpgradeTypeName(kind.type);
    }
}

} // namespace
} // namespace voralind::testing
