// Data assets by name: designs read from JSON with their defaults, lists resolved by
// name, broken or missing files reported with their path; templates with or without
// the ".tmpl" extension.
#include "data/CraftingObjectSO.h"
#include "data/CraftingObjectsList.h"
#include "data/FloatListSO.h"
#include "data/TarelkaEdgeSO.h"
#include "platform/assets/AssetLoading.h"
#include "platform/render/Texture2D.h"
#include "platform/assets/TemplateFiles.h"
#include "tests/support/GameTest.h"
#include "tests/support/TempAssetRoot.h"

#include <fstream>

namespace voralind::testing {
namespace {

// Writes small JSON, template and picture files into a temporary asset root and reads them back
// through DataAssets and CraftingObjectSO, checking both the values and what is logged on failure.
// Each test writes the files it needs before asking for them by name, because results are kept
// after the first request, failures included. Where a test expects the same asset twice, it
// compares pointers, which proves sharing and not just equal contents.
class DataAssetsTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        assets = std::make_unique<TempAssetRoot>(std::initializer_list<const char*>{
            "Data/CraftingObjects", "Data/Days", "Data/FloatLists", "Data/Rims", "Data/RimLists", "Plates", "Pictures"});
    }
    void TearDown() override
    {
        // The temporary root goes first, while the rest of the test environment is still up.
        assets.reset();
        GameTest::TearDown();
    }
    void Write(const std::string& path, const std::string& text) { assets->Write(path, text); }

    std::unique_ptr<TempAssetRoot> assets;
};

TEST_F(DataAssetsTest, ReadsADesignWithItsNameAndDefaults)
{
    // The text leaves out the painting switch and adds a key that no design has: the first must
    // fall back to its default, and the second must not make the load fail.
    Write("Data/CraftingObjects/Plate_00.json", R"({
        "_assetPath": "Plates/Plate_00.tmpl", "_mainPattern": "Patterns/Main_00.tmpl",
        "_normalPattern": "Patterns/Relief_00.tmpl", "_patternInstruments": ["Tool_default", "Brush_round"],
        "_edgeTypeEnum": 2, "_symmetryCount": 6, "_fillColor": {"r": 0.9, "g": 0.8, "b": 0.7, "a": 0},
        "_unknownKey": true})");
    Write("Data/CraftingObjects/Plate_01.json", R"({"_symmetryCount": 5})");
    const CraftingObjectSO* design = DataAssets::Get<CraftingObjectSO>("Plate_00");
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->Name(), "Plate_00");
    EXPECT_EQ(design->EdgeTypeEnum(), EdgeTypeEnum::WAVY);
    EXPECT_EQ(design->SymmetryCount(), 6);
    EXPECT_EQ(design->FillColor(), (Color{0.9f, 0.8f, 0.7f, 0.0f}));
    EXPECT_TRUE(design->PaintingIsEnabled()) << "a missing key keeps the default";
    EXPECT_EQ(design->PatternInstruments(), (std::vector<std::string>{"Tool_default", "Brush_round"}));
    EXPECT_EQ(DataAssets::Get<CraftingObjectSO>("Plate_00"), design) << "loaded once, kept";
    // Only Plate_00 has been requested by name so far, so All has to find and load Plate_01 on its
    // own.
    const auto all = DataAssets::All<CraftingObjectSO>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->SymmetryCount(), 5);
}

TEST_F(DataAssetsTest, BrokenAndMissingAssetsAreReportedWithTheirPath)
{
    // The three names cover three ways to fail: text that is not JSON, valid JSON with a string
    // where a number belongs, and no file at all.
    Write("Data/CraftingObjects/Broken.json", "{ nope");
    Write("Data/CraftingObjects/WrongType.json", R"({"_symmetryCount": "six"})");
    for (const char* name : {"Broken", "WrongType", "Missing"}) {
        // Emptied for each name, so the count of exactly one error cannot include the previous
        // name's report.
        _log.Clear();
        EXPECT_EQ(DataAssets::Get<CraftingObjectSO>(name), nullptr) << name;
        ASSERT_EQ(_log.Count(LogLevel::Error), 1) << name;
        EXPECT_NE(_log.Entries().back().text.find(std::string("CraftingObjects/") + name + ".json"), std::string::npos)
            << _log.Entries().back().text;
        _log.Clear();
        // The second request still gives null but logs nothing, so a failed load is remembered.
        // Code that asks every frame does not flood the log.
        EXPECT_EQ(DataAssets::Get<CraftingObjectSO>(name), nullptr);
        EXPECT_EQ(_log.Count(LogLevel::Error), 0) << "reported once";
    }
}

TEST_F(DataAssetsTest, NamesThatArePathsAreRefusedBeforeAnyFileIsRead)
{
    // Asset names come from the command line and from save files.
    Write("Data/Days/Day_00.json", R"({"_itemsInOrder": []})");
    Write("Plates/Secret.json", R"({"_symmetryCount": 6})");
    for (const char* name : {"../Days/Day_00", "../../Plates/Secret", "/etc/passwd", "a/b", "..", "", "a\\b"}) {
        _log.Clear();
        EXPECT_EQ(DataAssets::Get<CraftingObjectSO>(name), nullptr) << name;
        // The message is checked as well, since a name that was merely looked up and not found
        // would also return null.
        EXPECT_TRUE(_log.Contains(LogLevel::Error, "is not an asset name")) << name;
    }
}

TEST_F(DataAssetsTest, DayListsResolveTheirDesignsInOrder)
{
    // An empty object is a complete design with all its values at their defaults, which is enough
    // where only names and order matter.
    Write("Data/CraftingObjects/Plate_00.json", "{}");
    Write("Data/CraftingObjects/Plate_01.json", "{}");
    // Neither sorted nor unique on purpose: the list must keep the written order and the repeated
    // entry, and both mentions of Plate_01 must lead to the same loaded design.
    Write("Data/Days/Day_00.json", R"({"_itemsInOrder": ["Plate_01", "Plate_00", "Plate_01"]})");
    const CraftingObjectsList* day = DataAssets::Get<CraftingObjectsList>("Day_00");
    ASSERT_NE(day, nullptr);
    ASSERT_EQ(day->Items().Count(), 3);
    EXPECT_EQ(day->Item(0)->Name(), "Plate_01");
    EXPECT_EQ(day->Item(1)->Name(), "Plate_00");
    EXPECT_EQ(day->Item(2), day->Item(0));
}

TEST_F(DataAssetsTest, FloatListsReadEitherNumberForm)
{
    // A whole number, a fraction and an exponent. All three values are exact as floats, so the
    // vectors can be compared with plain equality.
    Write("Data/FloatLists/PlatePrices.json", R"({"floats": [100, 250.5, 1e3]})");
    const FloatListSO* prices = DataAssets::Get<FloatListSO>("PlatePrices");
    ASSERT_NE(prices, nullptr);
    EXPECT_EQ(prices->Floats(), (std::vector<float>{100.0f, 250.5f, 1000.0f}));
}

TEST_F(DataAssetsTest, TemplatesLoadWithOrWithoutTheExtension)
{
    Write("Plates/Plate_00.tmpl", R"({"layer": 8})");
    const TemplatePtr withExtension = CraftingObjectSO::LoadTemplate("Plates/Plate_00.tmpl");
    const TemplatePtr without = CraftingObjectSO::LoadTemplate("Plates/Plate_00");
    ASSERT_NE(withExtension, nullptr);
    // Equal pointers mean that the extension is removed before the lookup, so both spellings share
    // one loaded template.
    EXPECT_EQ(withExtension, without);
    EXPECT_EQ(withExtension->Name(), "Plate_00");
    EXPECT_EQ(CraftingObjectSO::LoadTemplate("Plates/Plate_00.tmpl.tmpl"), without) << "every occurrence goes";
    EXPECT_EQ(CraftingObjectSO::LoadTemplate("Plates/Missing.tmpl"), nullptr);

    CraftingObjectSO design;
    design.CreateSelfFull("Plates/Plate_00.tmpl", "", "", {}, EdgeTypeEnum::NONE, Color::White(), 4, true);
    EXPECT_EQ(design.LoadPlateTemplate(), without);
    EXPECT_EQ(design.LoadMainTextureTemplate(), nullptr);
}

TEST_F(DataAssetsTest, RimCataloguesGiveOneSmallPicturePerItem)
{
    Write("Data/RimLists/Empty.json", R"({"items": []})");
    const TarelkaEdgesListSO* empty = DataAssets::Get<TarelkaEdgesListSO>("Empty");
    ASSERT_NE(empty, nullptr);
    // A catalogue without items is a valid asset with an empty result, not a failed load.
    EXPECT_TRUE(empty->GetSprites().empty());

    // Twice as wide as it is high, so the width check below would notice swapped dimensions.
    Texture2D picture(4, 2);
    picture.Fill({200, 10, 10, 255});
    const std::vector<uint8_t> png = picture.EncodeToPNG();
    assets->WriteBytes("Pictures/wavy.png", png);
    // The file is called Wavy but the authored name is "Wavy rim", which lets the test tell Name
    // from AssetName.
    Write("Data/Rims/Wavy.json", R"({"_name": "Wavy rim", "_sprite": "Pictures/wavy.png", "_type": 2})");
    Write("Data/Rims/Plain.json", R"({"_name": "Plain rim", "_type": 0})");
    Write("Data/RimLists/Rims.json", R"({"items": ["Wavy", "Plain"]})");
    const TarelkaEdgesListSO* rims = DataAssets::Get<TarelkaEdgesListSO>("Rims");
    ASSERT_NE(rims, nullptr);
    ASSERT_EQ(rims->Items().size(), 2u);
    EXPECT_EQ(rims->Item(0)->Name(), "Wavy rim") << "a store item's name is its authored name";
    EXPECT_EQ(rims->Item(0)->AssetName(), "Wavy");
    EXPECT_EQ(rims->Item(0)->Type(), EdgeTypeEnum::WAVY);
    const auto sprites = rims->GetSprites();
    // An item without a picture keeps its place as a null entry, so a sprite's index is also its
    // item's index. Callers have to check for null before using one.
    ASSERT_EQ(sprites.size(), 2u);
    ASSERT_NE(sprites[0], nullptr);
    EXPECT_EQ(sprites[0]->GetTexture()->Width(), 4);
    EXPECT_EQ(sprites[1], nullptr) << "an item without a picture";
}

} // namespace
} // namespace voralind::testing
