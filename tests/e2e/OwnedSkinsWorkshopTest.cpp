// What the player owns, in the workshop: the colour strip offers the owned colour skins
// after the palette, in the catalogue's order, and paints with them by touch; the worn
// tool, stove and wheel skins dress their models.
//
// Ideas for future tests: a skin bought in the store is worn on the next craft.
#include "data/ColorsListSO.h"
#include "data/DataAssets.h"
#include "platform/assets/AssetLoading.h"
#include "platform/physics/Physics.h"
#include "progress/SkinHandler.h"
#include "progress/SkinItemSO.h"
#include "surface/PaintingObject.h"
#include "surface/PatternHolder.h"
#include "tests/support/TracingWorkshop.h"

#include <cstdlib>

namespace voralind::testing {
namespace {

// Prepares a player's save files, lets the bot play a design up to the stage in question, and
// compares what the scene shows with the skin assets. Tests about owned skins call OwnSkins before
// LoadDesign, so the files are there when the workshop is built; the others leave it out and so
// play as a new player. PaintOf supplies the expected colours, while StripColours, ColourAt and
// MaterialOf read the actual ones from scene objects found by name, so renaming those objects
// breaks the checks.
Color PaintOf(const char* skin) { return DataAssets::Get<SkinItemSO>(skin)->PaintColor(); }

class OwnedSkinsWorkshopTest : public TracingWorkshop {
protected:
    // A player who bought lilac before coral and wears copper, blue tiles and mint.
    void OwnSkins()
    {
        // The type numbers are 0 for tools, 1 for stoves, 2 for wheels and 3 for colours, and the
        // worn skins below use the same ones. Colours are only owned, with no entry among the worn
        // skins.
        _saveFolder.Write("boughtItemsInfo.json",
                          R"({"boughtStoreItems":[{"name":"Tool_default","type":0},{"name":"Color_lilac","type":3},)"
                          R"({"name":"Color_coral","type":3},{"name":"Tool_copper","type":0},)"
                          R"({"name":"Stove_bluetile","type":1},{"name":"Wheel_mint","type":2}]})");
        _saveFolder.Write("UserSkinInfo.json",
                          R"({"EquippedSkinInfos":[{"name":"Tool_copper","skinType":0},)"
                          R"({"name":"Stove_bluetile","skinType":1},{"name":"Wheel_mint","skinType":2}]})");
    }
    std::vector<Color> StripColours()
    {
        // Empty means either that there is no strip or that it has no active swatches yet, which
        // lets callers poll this until the strip is filled.
        std::vector<Color> colours;
        SceneObject* strip = FindObjectByName("Strip");
        if (!strip) {
            return colours;
        }
        for (const auto& child : strip->Children()) {
            // Inactive children and those without an Image are passed over, so the result holds
            // only swatches that are switched on, in child order.
            if (const Image* image = child->ActiveSelf() ? child->GetComponent<Image>() : nullptr) {
                colours.push_back(image->Color());
            }
        }
        return colours;
    }
    // The colour texel of the plate under (x, z) from its centre.
    Color32 ColourAt(Vector2 offset)
    {
        const Vector3 plate = FindObjectByName("Plate")->GetTransform().Position();
        RaycastHit hit;
        // The ray starts 5 above the plate and runs 10 straight down, meeting only the plate's
        // layer. The hit's texture coordinates are then scaled to texels: 0.5 on a texture 1024
        // wide gives column 512. EXPECT is used because gtest's ASSERT can't return from a
        // function that gives a value.
        EXPECT_TRUE(Physics::Raycast(Ray(plate + Vector3(offset.x, 5.0f, offset.y), Vector3(0.0f, -1.0f, 0.0f)), hit,
                                     10.0f, LayerMask::Bit(LayerMask::Tarelkas)));
        const RenderTexturePtr& tex = FindObjectByName("Plate")->GetComponent<PaintingObject>()->MainTex();
        return tex->GetPixel32(int(hit.textureCoord.x * float(tex->Width())),
                               int(hit.textureCoord.y * float(tex->Height())));
    }
    static bool IsNear(Color32 texel, Color expected)
    {
        // Allows 6 steps of 255 in each channel, so an expected 200 accepts 194 to 206. Alpha is
        // not compared; a caller that cares about it checks it separately.
        const Color32 e = Color32::FromColor(expected);
        return std::abs(int(texel.r) - int(e.r)) <= 6 && std::abs(int(texel.g) - int(e.g)) <= 6 &&
               std::abs(int(texel.b) - int(e.b)) <= 6;
    }
    Material* MaterialOf(const char* name)
    {
        SceneObject* object = FindObjectByName(name);
        // A missing object fails the test here and still returns null, as does an object without a
        // renderer, so callers that go on to use the pointer depend on the object being in the
        // scene.
        EXPECT_NE(object, nullptr) << name;
        const MeshRenderer* renderer = object ? object->GetComponent<MeshRenderer>() : nullptr;
        return renderer ? renderer->SharedMaterial().get() : nullptr;
    }
};

TEST_F(OwnedSkinsWorkshopTest, TheStripOffersThePaletteThenTheOwnedColourSkinsInCatalogueOrder)
{
    OwnSkins();
    LoadDesign(DataAssets::Get<CraftingObjectSO>("Plate_00"));
    ASSERT_TRUE(bot->PlayUntil(GameStateEnum::PAINT, 180.0f));
    ASSERT_TRUE(Game().StepUntil([&] { return !StripColours().empty(); }, 120)) << "the strip lays out its swatches";

    // Taken as a copy, because the skins' colours are appended to it and the palette asset must
    // stay as it is.
    std::vector<Color> expected = DataAssets::Get<ColorsListSO>("Palettes")->Item(0)->ColorsList();
    // The first five are not among the bought items, so they are the default colours every player
    // has. Coral precedes lilac although the save lists lilac first, which shows that the order of
    // purchase does not count.
    for (const char* skin : {"Color_charcoal", "Color_chalk", "Color_moss", "Color_plum", "Color_lagoon", "Color_coral",
                             "Color_lilac"}) {
        expected.push_back(PaintOf(skin));
    }
    EXPECT_EQ(StripColours(), expected);
}

TEST_F(OwnedSkinsWorkshopTest, ANewPlayersStripHasThePaletteAndTheDefaultColoursOnly)
{
    LoadDesign(DataAssets::Get<CraftingObjectSO>("Plate_00"));
    ASSERT_TRUE(bot->PlayUntil(GameStateEnum::PAINT, 180.0f));
    ASSERT_TRUE(Game().StepUntil([&] { return !StripColours().empty(); }, 120)) << "the strip lays out its swatches";

    // The 5 stands for the default colour skins, charcoal to lagoon in the test above; adding
    // another default colour means changing both places.
    EXPECT_EQ(StripColours().size(), DataAssets::Get<ColorsListSO>("Palettes")->Item(0)->ColorsList().size() + 5);
}

TEST_F(OwnedSkinsWorkshopTest, AnOwnedColourSkinChosenByTouchPaintsTheRimBand)
{
    OwnSkins();
    LoadDesign(DataAssets::Get<CraftingObjectSO>("Plate_00"));
    ASSERT_TRUE(bot->PlayUntil(GameStateEnum::PAINT, 180.0f));
    const Color coral = PaintOf("Color_coral");
    // The band round the rim shows in coral, so the bot (a player reading the screen)
    // picks the coral swatch for it.
    DrawPatternGame* game = TracingGame();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->PatternHolder(), nullptr);
    const Pattern& band = game->PatternHolder()->Patterns().front();
    MeshRenderer* line = band.PathGameObject()->GetComponent<MeshRenderer>();
    ASSERT_NE(line, nullptr);
    line->Material()->SetColor("_BaseColor", coral);
    bool choseCoral = false;
    // Used as a probe and not as a stop: it returns false each time, so the bot plays on, and it
    // latches whether the brush was coral at any check, even if another colour is picked later.
    bot->SetStopWhen([&] {
        choseCoral = choseCoral || Painter()->BrushColor() == coral;
        return false;
    });

    EXPECT_TRUE(bot->PlayTracingStage(120.0f));

    EXPECT_TRUE(choseCoral);
    int inCoral = 0;
    // Samples about 35 points outward from the plate's centre along z, across the rim. One opaque
    // coral texel is enough, since the band covers only part of that stretch and its exact edges
    // are not what is tested.
    for (float z = 0.40f; z <= 0.47f; z += 0.002f) {
        const Color32 texel = ColourAt({0.0f, z});
        inCoral += texel.a == 255 && IsNear(texel, coral) ? 1 : 0;
    }
    EXPECT_GT(inCoral, 0) << "the band in the coral of the colour skin";
}

TEST_F(OwnedSkinsWorkshopTest, TheWornSkinsDressTheKnifeTheStoveAndTheWheel)
{
    OwnSkins();
    LoadDesign(DataAssets::Get<CraftingObjectSO>("Plate_00"));
    ASSERT_TRUE(bot->PlayUntil(GameStateEnum::CUTTING, 60.0f));
    Step(2);

    const MaterialPtr copper = DataAssets::Get<SkinItemSO>("Tool_copper")->Skin();
    Material* handle = nullptr;
    // Looks through the skin handlers for the one on an instrument and takes the material of its
    // Handle part. If there is no such handler or part, handle stays null and the assertion after
    // the loop reports it.
    for (SkinHandler* skin : FindObjectsOfType<SkinHandler>()) {
        if (skin->Type() == SkinType::Instrument) {
            Transform* part = skin->GameObject().GetTransform().Find("Handle");
            handle = part ? part->GameObject().GetComponent<MeshRenderer>()->SharedMaterial().get() : nullptr;
        }
    }
    ASSERT_NE(handle, nullptr) << "the knife in hand wears a skin";
    EXPECT_EQ(handle->ShaderName(), "MaskedTool");
    // The worn material is compared property by property and not by pointer, so it may be a
    // separate material as long as the mask colours and the albedo map agree with the skin's.
    for (const char* mask : SkinHandler::MaskColors) {
        EXPECT_EQ(handle->GetColor(mask), copper->GetColor(mask)) << mask;
    }
    EXPECT_EQ(handle->GetTexture("AlbedoMap"), copper->GetTexture("AlbedoMap"));

    for (const char* brick : {"Back", "Left", "Right", "Roof", "Chimney"}) {
        Material* wall = MaterialOf(brick);
        ASSERT_NE(wall, nullptr);
        // Compares texture pointers, not pixels, so it relies on loading the same path again
        // giving the same texture object.
        EXPECT_EQ(wall->GetTexture("_MainTex"), Assets::LoadTexture("Pictures/Skins/Stove_bluetile.png")) << brick;
    }
    EXPECT_EQ(MaterialOf("Lintel")->GetTexture("_MainTex"), nullptr) << "the stone stays stone";
    for (const char* part : {"Pedestal", "Splash Pan"}) {
        EXPECT_EQ(MaterialOf(part)->GetTexture("_MainTex"), Assets::LoadTexture("Pictures/Skins/Wheel_mint.png")) << part;
    }
    EXPECT_FALSE(_log.Contains(LogLevel::Warning, "Could not load skin"));
}

TEST_F(OwnedSkinsWorkshopTest, ANewPlayerWearsTheDefaultSkinsWithoutWritingThem)
{
    LoadDesign(DataAssets::Get<CraftingObjectSO>("Plate_00"));
    Step(2);

    EXPECT_EQ(MaterialOf("Pedestal")->GetTexture("_MainTex"), Assets::LoadTexture("Pictures/Skins/Wheel_default.png"));
    EXPECT_EQ(MaterialOf("Back")->GetTexture("_MainTex"), Assets::LoadTexture("Pictures/Skins/Stove_default.png"));
    EXPECT_FALSE(_log.Contains(LogLevel::Warning, "Could not load skin"));
    // The defaults must apply without being saved: loading a design for a new player may not
    // create the file of worn skins.
    EXPECT_FALSE(_saveFolder.Exists("UserSkinInfo.json"));
}

} // namespace
} // namespace voralind::testing
