// The worn skins and the owned ones: the default set, one skin per kind, colours in the
// catalogue's order, "UserSkinInfo.json", and the handler that dresses a model.
//
// Ideas for future tests: a catalogue naming a skin asset that is missing.
#include "progress/SkinHandler.h"
#include "progress/SkinItemSO.h"
#include "tests/progress/SkinFixture.h"

#include "platform/Render.h"

#include <gtest/gtest.h>

namespace voralind::testing {
namespace {

// Adds nothing to SkinFixture. The tests lean on its skins and store pointers, which are good once
// LoadSystems has run, and on Get, which finds a catalogue skin by asset name. A test that needs a
// saved file writes it into _folder before LoadSystems.
class SkinSystemTest : public SkinFixture {};

// Turns skins into asset names in the order given, so that a comparison checks the order as well
// and a failure prints names instead of addresses. The pointers must not be null, since each one
// is dereferenced.
std::vector<std::string> Names(const std::vector<const SkinItemSO*>& skins)
{
    std::vector<std::string> names;
    for (const SkinItemSO* s : skins) {
        names.push_back(s->AssetName());
    }
    return names;
}

TEST_F(SkinSystemTest, ANewGameWearsTheDefaultSetAndWritesNothing)
{
    LoadSystems();

    EXPECT_EQ(SkinSystem::Instance(), skins);
    // Comparing addresses works because Get and the skin system hand out the same catalogue
    // object, not copies.
    EXPECT_EQ(skins->GetEquippedSkin(SkinType::Instrument), &Get("Tool_default"));
    EXPECT_EQ(skins->GetEquippedSkin(SkinType::Stove), &Get("Stove_default"));
    EXPECT_EQ(skins->GetEquippedSkin(SkinType::Circle), &Get("Wheel_default"));
    EXPECT_EQ(skins->GetEquippedSkin(SkinType::Color), nullptr) << "a default colour is owned, not worn";
    // One entry each for tool, stove and wheel; the colour kind has no entry even though
    // Color_base is owned.
    EXPECT_EQ(skins->EquippedSkins().EquippedSkinInfos.size(), 3u);
    EXPECT_TRUE(skins->IsOwned(Get("Color_base")));
    // The default set lives in memory until something is equipped, so starting the game must not
    // create the file.
    EXPECT_FALSE(_folder.Exists("UserSkinInfo.json"));
    // The default skins count as owned, in the shop and for the roulette alike.
    EXPECT_TRUE(store->HasPurchased("Stove_default"));
    EXPECT_TRUE(skins->IsOwned(Get("Wheel_default")));
    EXPECT_EQ(Names(skins->GetUnlockedSkinsOfType(SkinType::Stove)), std::vector<std::string>{"Stove_default"});
}

TEST_F(SkinSystemTest, EquippingKeepsOneSkinPerKindTheNewOneLast)
{
    LoadSystems();
    // EquipSkin refuses a skin that is not owned, so both are bought first. Price 0 keeps coins
    // out of the test.
    ASSERT_TRUE(store->PurchaseStoreItem("Stove_glazed", SkinType::Stove, 0));
    ASSERT_TRUE(store->PurchaseStoreItem("Tool_copper", SkinType::Instrument, 0));

    // Equipping drops the worn entry of the same kind and appends the new one. From Tool_default,
    // Stove_default, Wheel_default the list becomes Tool_default, Wheel_default, Stove_glazed,
    // then Wheel_default, Stove_glazed, Tool_copper, and last Wheel_default, Tool_copper,
    // Stove_default.
    skins->EquipSkin(Get("Stove_glazed"));
    skins->EquipSkin(Get("Tool_copper"));
    skins->EquipSkin(Get("Stove_default"));

    // The whole text is compared, so key names, entry order and the numbers of the kinds (0 tool,
    // 1 stove, 2 wheel) are all fixed here. Changing any of them would also change how existing
    // saves read.
    EXPECT_EQ(_folder.Text("UserSkinInfo.json"),
              R"({"EquippedSkinInfos":[{"name":"Wheel_default","skinType":2},{"name":"Tool_copper","skinType":0},)"
              R"({"name":"Stove_default","skinType":1}]})");
    EXPECT_TRUE(skins->IsEquipped(Get("Tool_copper")));
    EXPECT_FALSE(skins->IsEquipped(Get("Stove_glazed")));
}

TEST_F(SkinSystemTest, AColourIsNeverWornButTheFileIsStillWritten)
{
    LoadSystems();
    ASSERT_TRUE(store->PurchaseStoreItem("Color_rose", SkinType::Color, 0));

    skins->EquipSkin(Get("Color_rose"));

    // A new game has no such file, so finding it at all proves that this EquipSkin call wrote it.
    // Its content is the default set, still in its first order, with no entry for the colour.
    EXPECT_EQ(_folder.Text("UserSkinInfo.json"),
              R"({"EquippedSkinInfos":[{"name":"Tool_default","skinType":0},{"name":"Stove_default","skinType":1},)"
              R"({"name":"Wheel_default","skinType":2}]})");
    EXPECT_EQ(skins->GetEquippedSkin(SkinType::Color), nullptr);
}

TEST_F(SkinSystemTest, ASkinNotOwnedIsNotWorn)
{
    LoadSystems();

    // Wheel_gold is in the catalogue, since Get finds it, but nothing has bought it.
    skins->EquipSkin(Get("Wheel_gold"));

    EXPECT_EQ(skins->GetEquippedSkin(SkinType::Circle), &Get("Wheel_default"));
    // A refused skin ends before the save, unlike an owned colour, which leaves the worn list
    // alone but still writes it.
    EXPECT_FALSE(_folder.Exists("UserSkinInfo.json"));
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Wheel_gold is not owned"));
}

TEST_F(SkinSystemTest, UnlockedColoursFollowTheCatalogueNotThePurchaseOrder)
{
    LoadSystems();
    // Ink is bought before teal, while the expected list has teal first; a list built from the
    // purchases would fail here. The tool bought afterwards must show up under its own kind and
    // not among the colours.
    ASSERT_TRUE(store->PurchaseStoreItem("Color_ink", SkinType::Color, 0));
    ASSERT_TRUE(store->PurchaseStoreItem("Color_teal", SkinType::Color, 0));
    ASSERT_TRUE(store->PurchaseStoreItem("Tool_copper", SkinType::Instrument, 0));

    EXPECT_EQ(Names(skins->GetUnlockedSkinsOfType(SkinType::Color)),
              (std::vector<std::string>{"Color_base", "Color_teal", "Color_ink"}));
    EXPECT_EQ(Names(skins->GetUnlockedSkinsOfType(SkinType::Instrument)),
              (std::vector<std::string>{"Tool_default", "Tool_copper"}));
}

TEST_F(SkinSystemTest, WithoutAStoreSystemOnlyTheDefaultsAreOwnedWithAWarning)
{
    // Builds a scene with the skin system alone instead of calling LoadSystems, and fills the
    // fixture's pointer by hand.
    LoadScene([this](Engine& engine) { skins = engine.CreateObject("Skins")->AddComponent<SkinSystem>(); });

    // With no store to ask about purchases, ownership falls back to the default skins, and the
    // query still answers instead of failing.
    EXPECT_EQ(Names(skins->GetUnlockedSkinsOfType(SkinType::Color)), std::vector<std::string>{"Color_base"});
    EXPECT_EQ(Names(skins->GetUnlockedSkinsOfType(SkinType::Instrument)), std::vector<std::string>{"Tool_default"});
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "No store system"));
}

TEST_F(SkinSystemTest, AWornNameNoSkinCarriesGivesNoneAndTheModelKeepsItsLook)
{
    // Written before the systems start, because the worn skins are read from it then. Its only
    // entry names an asset that the catalogue does not hold.
    _folder.Write("UserSkinInfo.json", R"({"EquippedSkinInfos":[{"name":"Stove_removed","skinType":1}]})");
    LoadSystems();
    EXPECT_EQ(skins->GetEquippedSkin(SkinType::Stove), nullptr);
    // A file that exists replaces the default set as a whole: kinds it does not mention stay empty
    // and are not filled up with defaults.
    EXPECT_EQ(skins->GetEquippedSkin(SkinType::Instrument), nullptr) << "the file holds no tool";

    auto authored = std::make_shared<Material>("Standard");
    // An unusual colour, so that it can be told from a fresh material or from a skin when it is
    // checked at the end.
    authored->SetColor("_Color", {0.1f, 0.2f, 0.3f, 1.0f});
    SceneObject* model = GetEngine().CreateObject("Stove part");
    auto* renderer = model->AddComponent<MeshRenderer>(nullptr, authored);
    // The kind is set before the step, in which the handler looks up the worn skin and dresses the
    // renderer.
    model->AddComponent<SkinHandler>()->SetType(SkinType::Stove);
    Step();

    // The kind is logged as its number: 1 is the stove, as in the file's skinType.
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Could not load skin for type: 1"));
    EXPECT_EQ(renderer->SharedMaterial()->GetColor("_Color"), (Color{0.1f, 0.2f, 0.3f, 1.0f}));
}

TEST_F(SkinSystemTest, AToolTakesTheMaskColoursAndMapsAStoveACopyOfTheSkin)
{
    // Neither skin has been bought; what the file says is worn is used as it stands.
    _folder.Write("UserSkinInfo.json", R"({"EquippedSkinInfos":[{"name":"Tool_copper","skinType":0},)"
                                       R"({"name":"Stove_glazed","skinType":1}]})");
    LoadSystems();
    auto toolMaterial = std::make_shared<Material>("MaskedTool");
    // A property the skin is not meant to touch. It shows later whether the tool's material was
    // recoloured or replaced.
    toolMaterial->SetFloat("_Shine", 0.7f);
    auto brick = std::make_shared<Material>("Standard");
    brick->SetName("Brick");
    SceneObject* tool = GetEngine().CreateObject("Tool");
    auto* toolRenderer = tool->AddComponent<MeshRenderer>(nullptr, toolMaterial);
    tool->AddComponent<SkinHandler>()->SetType(SkinType::Instrument);
    SceneObject* stove = GetEngine().CreateObject("Stove");
    auto* stoveRenderer = stove->AddComponent<MeshRenderer>(nullptr, brick);
    stove->AddComponent<SkinHandler>()->SetType(SkinType::Stove);
    Step();

    // A tool and a stove are dressed in different ways. The tool gets a copy of its own material
    // with the skin's mask colours set on it, so shader and shine stay; the stove's material gives
    // way to a copy of the skin's.
    const MaterialPtr worn = toolRenderer->SharedMaterial();
    EXPECT_EQ(worn->ShaderName(), "MaskedTool");
    EXPECT_FLOAT_EQ(worn->GetFloat("_Shine"), 0.7f) << "the tool keeps its own material";
    EXPECT_EQ(worn->GetColor("RedMask_Color"), (Color{0.8f, 0.4f, 0.2f, 1.0f}));
    EXPECT_EQ(worn->GetColor("BlueMask_Color"), (Color{0.9f, 0.9f, 0.9f, 1.0f}));
    // Other models may share this material, so colours set on it directly would recolour them too.
    EXPECT_FALSE(toolMaterial->HasProperty("RedMask_Color")) << "the shared original is untouched";

    const MaterialPtr stoveLook = stoveRenderer->SharedMaterial();
    // The pointers must differ: a change made on this stove would otherwise reach the catalogue's
    // skin and everything else wearing it.
    EXPECT_NE(stoveLook, Get("Stove_glazed").Skin()) << "a copy, not the skin itself";
    EXPECT_EQ(stoveLook->GetColor("_Color"), (Color{0.2f, 0.4f, 0.8f, 1.0f}));
    EXPECT_FLOAT_EQ(stoveLook->GetFloat("_Gloss"), 0.5f);
}

TEST_F(SkinSystemTest, ARendererWithoutMaterialsIsLeftAsItIs)
{
    LoadSystems();
    SceneObject* model = GetEngine().CreateObject("Bare");
    // Made with no mesh and no material, so there is no slot into which a skin could go.
    auto* renderer = model->AddComponent<MeshRenderer>();
    auto* handler = model->AddComponent<SkinHandler>();
    handler->SetType(SkinType::Stove);

    // Called directly, without a step. The material is passed in, so it does not matter that
    // Stove_glazed is neither owned nor worn.
    handler->SwapSkinMaterial(Get("Stove_glazed").Skin());

    EXPECT_TRUE(renderer->SharedMaterials().empty());
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "has no material slot"));
}

} // namespace
} // namespace voralind::testing
