// TracingWorkshop: the workshop as the game builds it (WorkshopPlay) with the pattern
// template readers installed, crafting a design of the game's own data or one made by
// the test, plus a bot that plays it by touch.
#pragma once

#include "data/DataAssets.h"
#include "platform/assets/AssetLoading.h"
#include "scenes/workshop/WorkshopBot.h"
#include "surface/DrawPatternGame.h"
#include "surface/PaintingCameraGod.h"
#include "surface/PatternTemplates.h"
#include "tests/crafting/WorkshopPlay.h"

#include <memory>

namespace voralind::testing {

class TracingWorkshop : public WorkshopPlay {
protected:
    void SetUp() override
    {
        WorkshopPlay::SetUp();
        PatternTemplates::Register();
        bot = std::make_unique<WorkshopBot>(Game());
    }
    void TearDown() override
    {
        bot.reset();
        WorkshopPlay::TearDown();
    }

    // Loads the workshop crafting `craft` (the game's data or the test's own).
    void LoadDesign(const CraftingObjectSO* craft)
    {
        auto order = std::make_shared<CraftingPlateInfo>();
        order->CraftingObjectSo = craft;
        MegaGameData::SetPlateInfo(order);
        analytics->events.clear();
        Game().LoadScene(WorkshopSceneIndex);
        Step(2);
    }
    // The plate in its molded form, then on to the next stage (cutting).
    void SkipMolding()
    {
        SkinnedMeshRenderer& mesh = PlateMesh();
        const std::vector<float> weights = Assets::MeshDefaultWeights("Meshes/Plate.glb");
        for (size_t i = 0; i < weights.size(); ++i) {
            mesh.SetBlendShapeWeight(int(i), i == 0 ? 0.0f : weights[i]);
        }
        Manager().Next();
        Step();
    }

    DrawPatternGame* TracingGame() { return FindObjectOfType<DrawPatternGame>(true); }
    PaintingCameraGod* Painter() { return FindObjectOfType<PaintingCameraGod>(true); }
    GameStateEnum Stage() const { return WorkshopBot::CurrentStage(); }

    std::unique_ptr<WorkshopBot> bot;
};

} // namespace voralind::testing
