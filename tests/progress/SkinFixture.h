// SkinFixture: a small authored skin catalogue in a temporary assets folder (two tools,
// two stoves, a wheel, four colours (one owned from the start) and a gift-only wheel), a save folder, and scene
// builders with the start-up loader, the store system, the skin and gift systems.
#pragma once

#include "progress/GiftsSystem.h"
#include "progress/InitMegaGameData.h"
#include "progress/SkinSystem.h"
#include "progress/StoreSystem.h"
#include "tests/progress/SaveFolderTest.h"
#include "tests/support/TempAssetRoot.h"

#include <string>

namespace voralind::testing {

// Writes a small skin catalogue as JSON into a temporary asset folder while the fixture is
// constructed, so the files are there before a test loads a scene or looks up a skin. LoadSystems
// then builds the scene and fills store, skins and gifts, which are null until it has run. Get
// looks a skin up by its asset name and works on the same files. The names in the skin list, the
// default list and the gift list have to match those passed to Skin.
class SkinFixture : public SaveFolderTest {
protected:
    SkinFixture() : _assets({"Data/Skins", "Data/SkinLists", "Data/Gifts"})
    {
        Skin("Tool_default", SkinType::Instrument, SkinPurchaseType::Default,
             R"({"shader":"MaskedTool","colors":{"RedMask_Color":{"r":0.5,"g":0.4,"b":0.3,"a":1}}})");
        Skin("Tool_copper", SkinType::Instrument, SkinPurchaseType::Default,
             R"({"shader":"MaskedTool","colors":{"RedMask_Color":{"r":0.8,"g":0.4,"b":0.2,"a":1},)"
             R"("GreenMask_Color":{"r":0.1,"g":0.2,"b":0.3,"a":1},"BlueMask_Color":{"r":0.9,"g":0.9,"b":0.9,"a":1}}})");
        Skin("Stove_default", SkinType::Stove, SkinPurchaseType::Default,
             R"({"shader":"Standard","colors":{"_Color":{"r":1,"g":1,"b":1,"a":1}}})");
        Skin("Stove_glazed", SkinType::Stove, SkinPurchaseType::Default,
             R"({"shader":"Standard","colors":{"_Color":{"r":0.2,"g":0.4,"b":0.8,"a":1}},"floats":{"_Gloss":0.5}})");
        Skin("Wheel_default", SkinType::Circle, SkinPurchaseType::Default,
             R"({"shader":"Standard","colors":{"_Color":{"r":0.3,"g":0.4,"b":0.5,"a":1}}})");
        Skin("Wheel_gold", SkinType::Circle, SkinPurchaseType::Reward,
             R"({"shader":"Standard","colors":{"_Color":{"r":0.9,"g":0.7,"b":0.2,"a":1}}})");
        // The colour skins have an empty material and carry their value in _color. The tools,
        // stoves and wheels do the reverse and leave _color at the white default.
        Skin("Color_base", SkinType::Color, SkinPurchaseType::Default, "{}", R"({"r":0.3,"g":0.6,"b":0.3,"a":1})");
        Skin("Color_teal", SkinType::Color, SkinPurchaseType::Default, "{}", R"({"r":0,"g":0.5,"b":0.5,"a":1})");
        Skin("Color_rose", SkinType::Color, SkinPurchaseType::Default, "{}", R"({"r":0.9,"g":0.4,"b":0.5,"a":1})");
        Skin("Color_ink", SkinType::Color, SkinPurchaseType::Reward, "{}", R"({"r":0.1,"g":0.1,"b":0.2,"a":1})");
        // _skins names all ten skins, and _defaultSkins names one for each of the four types. A
        // skin added above has to be listed here as well to be part of the catalogue.
        _assets.Write("Data/SkinLists/Skins.json",
                      R"({"_skins":["Tool_default","Tool_copper","Stove_default","Stove_glazed","Wheel_default",)"
                      R"("Wheel_gold","Color_base","Color_teal","Color_rose","Color_ink"],)"
                      R"("_defaultSkins":["Tool_default","Stove_default","Wheel_default","Color_base"]})");
        // Wheel_gold and Color_ink have the Reward purchase type, while Stove_glazed has Default,
        // so the gift list also holds a skin that is not reward-only.
        _assets.Write("Data/Gifts/Gifts.json",
                      R"({"_skins":[{"_skinItem":"Wheel_gold"},{"_skinItem":"Color_ink"},{"_skinItem":"Stove_glazed"}]})");
    }

    void Skin(const std::string& name, SkinType type, SkinPurchaseType purchase, const std::string& material,
              const std::string& color = R"({"r":1,"g":1,"b":1,"a":1})")
    {
        // The file name and _name come from the same argument, and the enums are stored as their
        // numbers. material and color are pasted in as they are, so both must be complete JSON
        // objects.
        _assets.Write("Data/Skins/" + name + ".json",
                      Concat(R"({"_name":")", name, R"(","_skin":)", material, R"(,"_skinType":)", int(type),
                             R"(,"_purchaseType":)", int(purchase), R"(,"_color":)", color, "}"));
    }
    static const SkinItemSO& Get(const char* name)
    {
        const SkinItemSO* skin = DataAssets::Get<SkinItemSO>(name);
        EXPECT_NE(skin, nullptr) << name;
        return *skin;
    }

    // The systems as a scene builds them: the start-up loader first, then the store.
    void LoadSystems()
    {
        LoadScene([this](Engine& engine) {
            engine.CreateObject("Start-up")->AddComponent<InitMegaGameData>();
            // The three systems share one object and are added in this order, after the loader on
            // its own object. Keep the order when adding a system.
            SceneObject* systems = engine.CreateObject("Systems");
            store = systems->AddComponent<StoreSystem>();
            skins = systems->AddComponent<SkinSystem>();
            gifts = systems->AddComponent<GiftsSystem>();
        });
    }

    TempAssetRoot _assets;
    StoreSystem* store = nullptr;
    SkinSystem* skins = nullptr;
    GiftsSystem* gifts = nullptr;
};

} // namespace voralind::testing
