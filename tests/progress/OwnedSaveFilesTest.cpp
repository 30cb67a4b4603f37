// The save files of what the player owns, side by side: each record's exact key layout
// and round trip, and a corrupt file giving its owner's defaults with a warning while
// the game goes on.
#include "progress/BoughtPlates.h"
#include "progress/GiftsSystem.h"
#include "progress/InteriorSystem.h"
#include "progress/PlatesPurchaseSystem.h"
#include "progress/UserEquippedSkins.h"
#include "tests/progress/SkinFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace voralind::testing {
namespace {

// Checks the saved form of the player's possessions from two sides. The first test needs no scene:
// ExpectRoundTrip turns a record into text, compares it with the exact JSON, parses that JSON and
// expects an equal record. The scene test instead writes one damaged file at a time, loads the
// systems that own the files and checks that the owner falls back to its defaults, that there is
// one warning and that the damaged text is kept under another name.
template <typename T>
void ExpectRoundTrip(const T& record, const char* text)
{
    EXPECT_EQ(Json::ToText(record), text);
    const std::optional<T> back = Json::Parse<T>(text);
    // ASSERT leaves only this helper, so the caller goes on with its other records; without it the
    // next line would read an empty optional.
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_TRUE(*back == record) << text;
}

TEST(OwnedSaveFilesTest, RecordsKeepTheirKeysInOrderAndReadBackTheSame)
{
    BoughtPlates plates = PlatesPurchaseSystem::CreateEmptyBoughtPlates();
    plates.AddBoughtPlate(BoughtPlate("Plate_07"));
    ExpectRoundTrip(plates, R"({"boughtPlates":[{"name":"Plate_00"},{"name":"Plate_01"},{"name":"Plate_02"},)"
                            R"({"name":"Plate_07"}]})");

    UserEquippedSkins skins;
    skins.EquipSkin({"Tool_copper", SkinType::Instrument});
    skins.EquipSkin({"Wheel_walnut", SkinType::Circle});
    ExpectRoundTrip(skins, R"({"EquippedSkinInfos":[{"name":"Tool_copper","skinType":0},)"
                           R"({"name":"Wheel_walnut","skinType":2}]})");

    ExpectRoundTrip(CurrentGiftInfo{3, 0.75f}, R"({"GiftIndex":3,"CurrentProgress":0.75})");

    // Decor is raised at its place in the list, so the order 2, 1, 0 stays.
    UserUpgrades upgrades = InteriorSystem::CreateEmptyBoughtItems();
    upgrades.AddUpgrade(UpgradeType::Decor);
    ExpectRoundTrip(upgrades, R"({"userUpgrades":[{"UpgradeType":2,"Level":0},{"UpgradeType":1,"Level":1},)"
                              R"({"UpgradeType":0,"Level":0}]})");
}

// A suite name of its own, because GoogleTest does not accept TEST and TEST_F in one suite.
class OwnedSaveFilesSceneTest : public SkinFixture {};

TEST_F(OwnedSaveFilesSceneTest, ACorruptFileGivesItsDefaultsWithAWarningAndTheGameGoesOn)
{
    const struct {
        const char* file;
        const char* text;
        // Each check asks for Instance when it is called and not when the table is built, because
        // the systems are created anew for every case.
        std::function<void()> expectDefaults;
    } cases[] = {
        {"boughtPlates.json", R"({"boughtPlates":[{"name":7}]})",
         [] { EXPECT_EQ(PlatesPurchaseSystem::Instance()->GetBoughtPlates(), PlatesPurchaseSystem::CreateEmptyBoughtPlates()); }},
        {"UserSkinInfo.json", "{\"EquippedSkinInfos\":",
         [] { EXPECT_EQ(SkinSystem::Instance()->EquippedSkins(), SkinSystem::Instance()->DefaultSkins()); }},
        {"CurrentGiftInfo.json", R"({"GiftIndex":"two"})",
         [] {
             EXPECT_EQ(GiftsSystem::Instance()->GiftIndex(), 0);
             EXPECT_EQ(GiftsSystem::Instance()->GetCurrentProgress(), 0.0f);
         }},
        {"UserUpgradeInfo.json", "[1,2,3]",
         [] { EXPECT_EQ(InteriorSystem::Instance()->Upgrades(), InteriorSystem::CreateEmptyBoughtItems()); }},
    };
    for (const auto& c : cases) {
        _folder.Write(c.file, c.text);
        LoadScene([](Engine& engine) {
            engine.CreateObject("Start-up")->AddComponent<InitMegaGameData>();
            SceneObject* systems = engine.CreateObject("Systems");
            systems->AddComponent<StoreSystem>();
            systems->AddComponent<PlatesPurchaseSystem>();
            systems->AddComponent<SkinSystem>();
            systems->AddComponent<GiftsSystem>();
            systems->AddComponent<InteriorSystem>();
        });
        Step(2);

        c.expectDefaults();
        // Compared up to the opening bracket only, which leaves the reason that follows it free to
        // differ with the damage.
        EXPECT_TRUE(_log.Contains(LogLevel::Warning, Concat("Could not read ", c.file, " (")))
            << c.file;
        // Exactly one also means that the other save files, which the test has not written, give
        // no warning by being absent.
        EXPECT_EQ(_log.Count(LogLevel::Warning), 1) << c.file;
        bool keptAside = false;
        // The end of the new name is not fixed here, so the folder is searched by prefix.
        for (const auto& entry : std::filesystem::directory_iterator(_folder.Path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(std::string(c.file) + ".unreadable-")) {
                keptAside = _folder.Text(name) == c.text;
                std::filesystem::remove(entry.path());
            }
        }
        EXPECT_TRUE(keptAside) << c.file << ": the damaged file is kept beside it as it was";
        std::filesystem::remove(_folder.File(c.file));
        // Otherwise the count of 1 would include the warnings of the cases before.
        _log.Clear();
    }
}

} // namespace
} // namespace voralind::testing
