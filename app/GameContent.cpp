/*
 * Readies the game's content at start-up: three readers are registered first, then a design named
 * on the command line is looked up and handed to the store's progress controller. An unknown name
 * ends the preparation with false and a list of the known ones.
 */
#include "app/GameContent.h"

#include "data/CraftingObjectSO.h"
#include "data/DataAssets.h"
#include "platform/Assets.h"
#include "progress/MegaGameData.h"
#include "scenes/Scenes.h"
#include "surface/PatternTemplates.h"
#include "ui/ProgressController.h"

#include <cstdio>
#include <memory>
#include <string>

namespace voralind {

bool PrepareGameContent(const AppOptions& options)
{
    TemplateFiles::Install();
    BuiltinComponents::Register();
    PatternTemplates::Register();
    if (options.design.empty()) {
        return true;
    }
    const CraftingObjectSO* design = DataAssets::Get<CraftingObjectSO>(options.design);
    if (!design) {
        std::string designs;
        for (const CraftingObjectSO* known : DataAssets::All<CraftingObjectSO>()) {
            designs += (designs.empty() ? "" : ", ") + known->AssetName();
        }
        std::fprintf(stderr, "voralind: there is no design \"%s\"; the designs are %s\n", options.design.c_str(),
                     designs.c_str());
        return false;
    }
    // The store orders it every time; a workshop started directly crafts it.
    ProgressController::SetDesignOverride(design);
    // An autoplay run begins in the store whatever scene was asked for, so its plate comes from
    // there. Entering the workshop directly skips the store, hence the plate made here.
    if (options.autoplay == 0 && options.scene == WorkshopSceneIndex) {
        auto order = std::make_shared<CraftingPlateInfo>();
        order->CraftingObjectSo = design;
        MegaGameData::SetPlateInfo(std::move(order));
    }
    return true;
}

} // namespace voralind
