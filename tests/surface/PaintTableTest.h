// PaintTableTest: a fresh engine with the painting corner of PaintTable loaded, and a
// tracing game double that records what the stroke pipeline asks of it.
#pragma once

#include "platform/Core.h"
#include "surface/Chip.h"
#include "surface/IDrawPatternGameController.h"
#include "surface/InstrumentSounds.h"
#include "surface/PatternHolder.h"
#include "surface/RoadBuilder.h"
#include "tests/support/GameTest.h"
#include "tests/support/PaintTable.h"

#include <string>
#include <vector>

namespace voralind::testing {

// A tracing game with one pattern: snapping to a stamp spot or to a curve, and
// recording passes and hand-backs.
class FakePatternGame : public Component, public IDrawPatternGameController {
public:
    void LoadNext() override { journal.push_back("LoadNext"); }
    void AfterFillComplete() override { journal.push_back("AfterFillComplete"); }
    voralind::PatternType GetCurrentPatternType() const override { return type; }
    Vector3 GetPoint(Vector3 hitpoint) const override
    {
        if (type == voralind::PatternType::Stamp) {
            return glm::length(hitpoint - stampSpot) < 0.3f ? stampSpot : hitpoint;
        }
        return curve ? curve->Path()->GetClosestPointOnPath(hitpoint) : hitpoint;
    }
    void MarkPassedSphere(Vector3 hitpoint, float radius) override { passes.push_back({hitpoint, radius}); }
    voralind::PatternHolder* PatternHolder() const override { return holder; }
    int CurrentIndex() const override { return 0; }

    struct Pass {
        Vector3 point;
        float radius;
    };
    voralind::PatternType type = voralind::PatternType::Normal;
    Vector3 stampSpot{0.0f};
    PathCreator* curve = nullptr;
    voralind::PatternHolder* holder = nullptr;
    std::vector<Pass> passes;
    std::vector<std::string> journal;
};

class PaintTableTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Chip::ResetFlags();
        InstrumentSounds::StopLoop();
        LoadScene([this](Engine& e) { table.Build(e); });
    }
    void TearDown() override
    {
        Chip::ResetFlags();
        InstrumentSounds::StopLoop();
        InstrumentSounds::SetSink(nullptr);
        GameTest::TearDown();
    }

    // The painter started on a target with a segment count (one frame for its Start).
    void StartPainter(TextureType target, int segments, const InstrumentItemSO* tool = nullptr)
    {
        table.StartPainter(target, segments, tool);
        Step();
    }
    RenderTexture& Target() { return *table.surface->TargetTex(); }
    // A point on the plate, offset (x, z) from its centre.
    Vector3 PlatePoint(Vector2 offset) { return table.HitAt(offset).point; }

    // Holds the finger on the instrument for `seconds`, moving it to the screen point of
    // `to` over the first half (the instrument follows), without lifting it.
    void HoldTowards(Vector3 to, float seconds)
    {
        const Vector3 tip = table.painter->ToolObject()->GetTransform().Position();
        const Vector2 from = table.ScreenOf(tip);
        const Vector2 target = table.ScreenOf(to);
        Game().Press(from);
        const int frames = int(seconds * 60.0f + 0.5f);
        for (int i = 1; i <= frames; ++i) {
            const float t = std::min(1.0f, float(i) / float(std::max(1, frames / 2)));
            Game().MoveTo(from + (target - from) * t);
        }
    }

    // A pattern line through anchors (x, z offsets from the plate's centre), authored
    // 0.4 above the plate and draped onto it, on the "Pattern" layer.
    SceneObject* MakeLine(const std::vector<Vector2>& anchors, bool closed = false, float halfWidth = 0.07f)
    {
        SceneObject* line = GetEngine().CreateObject("Line");
        line->SetLayer(LayerMask::Pattern);
        line->GetTransform().SetPosition(WorkshopLayout::PlatePosition + Vector3(0.0f, 0.4f, 0.0f));
        std::vector<Vector3> points;
        for (Vector2 a : anchors) {
            points.push_back({a.x, 0.0f, a.y});
        }
        line->AddComponent<PathCreator>()->BezierPath() = BezierPath::FromAnchors(points, closed);
        auto* road = line->AddComponent<RoadBuilder>();
        road->SetRoadWidth(halfWidth);
        road->ReAdjustPosition(Vector3(0.0f, -1.0f, 0.0f));
        return line;
    }

    PaintTable table;
};

} // namespace voralind::testing
