// WorkshopPlay: the workshop scene as the game builds it, crafting a design made for the
// test (the default plate's template, a chosen rim and symmetry) as the current order,
// with recorded analytics, and touch helpers that rub the clay or swipe in place.
#pragma once

#include "crafting/GameManager.h"
#include "crafting/InGameCanvasController.h"
#include "crafting/Molding.h"
#include "crafting/MoldingEdge.h"
#include "data/CraftingObjectSO.h"
#include "platform/assets/BuiltinComponents.h"
#include "platform/assets/TemplateFiles.h"
#include "platform/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/Haptics.h"
#include "progress/MegaGameData.h"
#include "scenes/Scenes.h"
#include "scenes/WorkshopLayout.h"
#include "tests/support/GameTest.h"

#include <memory>
#include <string>

namespace voralind::testing {

class WorkshopPlay : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        TemplateFiles::Install();
        BuiltinComponents::Register();
        RegisterScenes(GetEngine());
        MegaGameData::Reset();
        Haptics::ResetCounts();
        analytics = std::make_shared<RecordingAnalytics>();
        Analytics::SetService(analytics);
    }
    void TearDown() override
    {
        Analytics::SetService(nullptr);
        MegaGameData::Reset();
        Resources::SetTemplateLoader(nullptr);
        Resources::UnregisterAllTemplates();
        GameTest::TearDown();
    }

    // Loads the workshop crafting a design with this rim and symmetry; the craft starts
    // in the first frame, the clay's own start-up runs in the second.
    void Load(EdgeTypeEnum edge = EdgeTypeEnum::NONE, int symmetry = 6)
    {
        design.CreateSelfFull("Plates/Plate_00.tmpl", "", "", {}, edge, {0.93f, 0.80f, 0.70f, 0.0f}, symmetry, true);
        design.SetName("Plate_Test");
        auto order = std::make_shared<CraftingPlateInfo>();
        order->CraftingObjectSo = &design;
        MegaGameData::SetPlateInfo(order);
        analytics->events.clear();
        Haptics::ResetCounts();
        Game().LoadScene(WorkshopSceneIndex);
        Step(2);
    }

    GameManager& Manager() { return *GameManager::Instance(); }
    Molding* Clay() { return FindObjectByName("Plate")->GetComponent<Molding>(); }
    MoldingEdge* Rim() { return FindObjectOfType<MoldingEdge>(true); }
    SkinnedMeshRenderer& PlateMesh() { return *FindObjectByName("Plate")->GetComponent<SkinnedMeshRenderer>(); }
    InGameCanvasController& Canvas() { return *FindObjectOfType<InGameCanvasController>(true); }

    // Where the clay's touch box is on screen.
    Vector2 ClayOnScreen() const
    {
        const Vector3 p = Camera::Main()->WorldToScreenPoint(WorkshopLayout::PlatePosition + Vector3(0.0f, 0.2f, 0.0f));
        return {p.x, p.y};
    }
    // A point of the screen beside the clay (on the wheel head, near the bottom).
    static Vector2 OffTheClay() { return {20.0f, 20.0f}; }

    // Finger down at `at`, `frames` moves alternating +step and −step (so it stays put
    // while every frame counts), then up.
    void Rub(Vector2 at, Vector2 step, int frames, bool release = true)
    {
        Game().Press(at);
        Vector2 p = at;
        for (int i = 0; i < frames; ++i) {
            p += (i % 2 == 0) ? step : -step;
            Game().MoveTo(p);
        }
        if (release) {
            Game().Release();
        }
    }
    // Finger down, `frames` moves of `step` each, up.
    void Swipe(Vector2 from, Vector2 step, int frames)
    {
        Game().Press(from);
        for (int i = 1; i <= frames; ++i) {
            Game().MoveTo(from + step * float(i));
        }
        Game().Release();
    }

    int StageEvents(const std::string& stage) const
    {
        int count = 0;
        for (const AnalyticsEvent& e : analytics->events) {
            if (e.name == "StageComplete" && e.parameters.size() > 0 && e.parameters[0].second == AnalyticsValue(stage)) {
                ++count;
            }
        }
        return count;
    }

    CraftingObjectSO design;
    std::shared_ptr<RecordingAnalytics> analytics;
};

} // namespace voralind::testing
