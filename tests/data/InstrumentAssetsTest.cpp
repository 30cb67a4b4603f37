// Instrument and palette assets: fields and defaults read by name, pictures and
// templates loaded on first use, lists resolved in order with their pictures, palette
// colours by index; broken references are reported and read as none.
#include "data/ColorItemSO.h"
#include "data/ColorsListSO.h"
#include "data/InstrumentItemSO.h"
#include "data/InstrumentsListSO.h"
#include "platform/assets/AssetLoading.h"
#include "platform/assets/TemplateFiles.h"
#include "tests/support/GameTest.h"
#include "tests/support/TempAssetRoot.h"

#include <fstream>

namespace voralind::testing {
namespace {

// Writes small JSON assets into a temporary root, reads them back through DataAssets::Get under
// the file name without its extension, and checks the getters and the error lines gathered in
// _log. SetUp starts the base fixture and a scene with nothing built in it, then makes the root
// and puts one picture and one template there, which the tests refer to by path. The JSON has to
// be on disk before the Get that asks for it, so the tests write first and look up after. TearDown
// drops the root before the base fixture is taken down.
class InstrumentAssetsTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        LoadScene([](Engine&) {});
        assets = std::make_unique<TempAssetRoot>(std::initializer_list<const char*>{
            "Data/Instruments", "Data/InstrumentLists", "Data/Colors", "Data/ColorLists", "Pictures", "Instruments"});
        // One flat colour means a pixel check gives the same answer whichever way the rows run,
        // while the unequal sides would show a width swapped with a height. PNG is lossless, so
        // the colour can be compared exactly.
        Texture2D picture(4, 2);
        picture.Fill({10, 20, 30, 255});
        assets->WriteBytes("Pictures/Round.png", picture.EncodeToPNG());
        Write("Instruments/Brush.tmpl", R"({"name": "Brush", "children": [{"name": "Tip"}]})");
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse. Without the explicit reset the root would live until the
        // fixture object is destroyed, which is after the base TearDown.
        assets.reset();
        GameTest::TearDown();
    }
    void Write(const std::string& path, const std::string& text) { assets->Write(path, text); }

    std::unique_ptr<TempAssetRoot> assets;
};

TEST_F(InstrumentAssetsTest, ReadsAnInstrumentWithItsPicturesAndTemplate)
{
    Write("Data/Instruments/Brush_round.json", R"({"_name": "Round brush", "_brushTexture": "Pictures/Round.png",
        "_toolTemplate": "Instruments/Brush.tmpl", "_toolView": "Pictures/Round.png", "_spacing": 0.004,
        "_brushSize": 48, "_itemType": 1, "_drawManyTimes": true})");
    const InstrumentItemSO* brush = DataAssets::Get<InstrumentItemSO>("Brush_round");
    ASSERT_NE(brush, nullptr);
    // The asset name comes from the file and the display name from the _name field; they differ
    // here so that mixing them up fails.
    EXPECT_EQ(brush->AssetName(), "Brush_round");
    EXPECT_EQ(brush->Name(), "Round brush");
    EXPECT_EQ(brush->ItemType(), InstrumentItemType::BRUSH);
    EXPECT_FLOAT_EQ(brush->Spacing(), 0.004f);
    EXPECT_EQ(brush->BrushSize(), 48);
    ASSERT_NE(brush->BrushTexture(), nullptr);
    EXPECT_EQ(brush->BrushTexture()->Width(), 4);
    EXPECT_EQ(brush->BrushTexture()->GetPixel32(1, 1), (Color32{10, 20, 30, 255}));
    ASSERT_NE(brush->ToolTemplate(), nullptr);
    EXPECT_EQ(brush->ToolTemplate()->Name(), "Brush");
    ASSERT_NE(brush->ToolView(), nullptr);
    EXPECT_EQ(brush->TrailMenu(), nullptr); // none authored
}

TEST_F(InstrumentAssetsTest, AnInstrumentWithoutValuesTakesTheDefaults)
{
    Write("Data/Instruments/Knife.json", R"({"_name": "Knife"})");
    const InstrumentItemSO* knife = DataAssets::Get<InstrumentItemSO>("Knife");
    ASSERT_NE(knife, nullptr);
    // With no _itemType in the JSON the kind falls back to TOOL, so a brush or a stamp has to
    // state its kind.
    EXPECT_EQ(knife->ItemType(), InstrumentItemType::TOOL);
    EXPECT_FLOAT_EQ(knife->Spacing(), 0.005f);
    EXPECT_EQ(knife->BrushSize(), 60);
    EXPECT_TRUE(knife->DrawManyTimes());
    EXPECT_EQ(knife->BrushTexture(), nullptr);
    EXPECT_EQ(knife->ToolTemplate(), nullptr);
    // A reference that was left out reads as null without an error; only a path that is given and
    // fails to load is reported.
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
}

TEST_F(InstrumentAssetsTest, ABrokenTemplatePathIsReportedOnce)
{
    Write("Data/Instruments/Stamp.json", R"({"_toolTemplate": "Instruments/Missing.tmpl", "_itemType": 2})");
    const InstrumentItemSO* stamp = DataAssets::Get<InstrumentItemSO>("Stamp");
    // The asset itself loads although its template does not exist: a broken path costs only that
    // one getter.
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(stamp->ToolTemplate(), nullptr);
    // The second call is deliberate. The failed load must be remembered, or asking again would log
    // a second line and the count below would be 2.
    EXPECT_EQ(stamp->ToolTemplate(), nullptr);
    EXPECT_EQ(_log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Instruments/Missing.tmpl"));
}

TEST_F(InstrumentAssetsTest, ListsResolveInOrderAndSkipMissingNames)
{
    Write("Data/Instruments/A.json", R"({"_toolView": "Pictures/Round.png"})");
    Write("Data/Instruments/B.json", R"({})");
    // The unknown name stands between two good ones, so dropping it must close the gap: A is third
    // in the JSON but ends up at index 1.
    Write("Data/InstrumentLists/Brushes.json", R"({"items": ["B", "Missing", "A"]})");
    const InstrumentsListSO* list = DataAssets::Get<InstrumentsListSO>("Brushes");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Items().size(), 2u);
    EXPECT_EQ(list->Item(0)->AssetName(), "B");
    EXPECT_EQ(list->Item(1)->AssetName(), "A");
    const std::vector<SpritePtr> sprites = list->GetSprites();
    ASSERT_EQ(sprites.size(), 2u);
    // B has no _toolView, yet it keeps its place as a null entry, so a sprite's index still
    // matches the item's index.
    EXPECT_EQ(sprites[0], nullptr);
    EXPECT_NE(sprites[1], nullptr);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Missing"));
}

TEST_F(InstrumentAssetsTest, PalettesIndexTheirColours)
{
    Write("Data/Colors/Warm.json", R"({"_name": "Warm", "tube": "Pictures/Round.png", "colorsList": [
        {"r": 1, "g": 0, "b": 0, "a": 1}, {"r": 0, "g": 0.5, "b": 0, "a": 1}]})");
    Write("Data/ColorLists/Palettes.json", R"({"items": ["Warm"]})");
    const ColorItemSO* warm = DataAssets::Get<ColorItemSO>("Warm");
    ASSERT_NE(warm, nullptr);
    ASSERT_EQ(warm->ColorsList().size(), 2u);
    // Index 1 is the last valid one of two colours; 2 and -1 fall just outside on either side and
    // give an empty optional. Exact comparison works because 0.5 has an exact float value.
    EXPECT_EQ(*warm->ColorAt(1), (Color{0, 0.5f, 0, 1}));
    EXPECT_FALSE(warm->ColorAt(2).has_value());
    EXPECT_FALSE(warm->ColorAt(-1).has_value());
    const ColorsListSO* palettes = DataAssets::Get<ColorsListSO>("Palettes");
    ASSERT_NE(palettes, nullptr);
    ASSERT_EQ(palettes->GetSprites().size(), 1u);
    EXPECT_NE(palettes->GetSprites()[0], nullptr);
}

TEST_F(InstrumentAssetsTest, AMalformedAssetReadsAsNone)
{
    Write("Data/Instruments/Bad.json", R"({"_brushSize": "large"})");
    // One field of the wrong type rejects the whole asset, where a missing _brushSize would have
    // read as 60.
    EXPECT_EQ(DataAssets::Get<InstrumentItemSO>("Bad"), nullptr);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "_brushSize"));
}

} // namespace
} // namespace voralind::testing
