// Stroke scoring: strokes on the pattern line are snapped onto it and pass its points
// for free, arriving on or leaving the line breaks the stroke, strokes beside the line
// cost about 0.01 star per 0.005 units and undo gives that back exactly, stamps snap to
// their spot and are never charged, and the score is read once per stage.
// Ideas for future tests: a stroke that keeps losing stars at 0 stars.
#include "data/ColorItemSO.h"
#include "tests/surface/PaintTableTest.h"

namespace voralind::testing {
namespace {

class RayControllerTest : public PaintTableTest {
protected:
    void SetUp() override
    {
        PaintTableTest::SetUp();
        game = GetEngine().CreateObject("Tracing game")->AddComponent<FakePatternGame>();
        table.painter->SetPatternGame(game);
        StartPainter(TextureType::MainTex, 6, table.brush.get());
        line = MakeLine({{-0.12f, 0.2f}, {0.0f, 0.22f}, {0.12f, 0.2f}});
        game->curve = line->GetComponent<PathCreator>();
    }

    RayController& Scoring() { return table.painter->RayController(); }

    // One drawing frame with the instrument's tip at a plate point (x, z offsets), as
    // the painter runs it.
    bool Frame(Vector2 tipOffset)
    {
        table.painter->ToolObject()->GetTransform().SetPosition(PlatePoint(tipOffset));
        const Ray ray = Scoring().CheckRay(prev);
        if (RayController::IsNoDraw(ray)) {
            prev = Vector3(0.0f);
            return false;
        }
        prev = table.painter->Draw(ray, prev, {0, 0, 1, 1});
        return true;
    }

    FakePatternGame* game = nullptr;
    SceneObject* line = nullptr;
    Vector3 prev{0.0f};
};

TEST_F(RayControllerTest, AStrokeWhollyOnTheLineCostsNothingAndItsEdgesDrawNothing)
{
    EXPECT_FALSE(Frame({-0.1f, 0.206f})); // arriving on the line
    int drawn = 0;
    for (int i = 1; i <= 20; ++i) {
        drawn += Frame({-0.1f + 0.01f * float(i), 0.206f}) ? 1 : 0;
    }
    EXPECT_EQ(drawn, 20);
    EXPECT_FALSE(Frame({0.1f, 0.05f})); // leaving it
    EXPECT_TRUE(Frame({0.1f, 0.045f}));
    EXPECT_FLOAT_EQ(Scoring().CurrentStars(), 3.0f);
    // On the line every frame passes the nearest point within 0.025 of the curve point.
    ASSERT_EQ(game->passes.size(), 20u);
    for (const auto& pass : game->passes) {
        EXPECT_FLOAT_EQ(pass.radius, 0.025f);
        const Vector3 onCurve = game->curve->Path()->GetClosestPointOnPath(pass.point);
        EXPECT_NEAR(glm::length(onCurve - pass.point), 0.0f, 1e-4f);
    }
}

TEST_F(RayControllerTest, OnTheLineTheStrokeIsPulledOntoTheCurve)
{
    Frame({-0.05f, 0.25f});
    ASSERT_TRUE(Frame({-0.04f, 0.25f})); // 0.03 beside the curve, still on its ribbon
    const Vector3 curve = game->curve->Path()->GetClosestPointOnPath(PlatePoint({-0.04f, 0.25f}));
    EXPECT_LT(glm::length(Vector2(prev.x - curve.x, prev.z - curve.z)), 0.002f);
}

TEST_F(RayControllerTest, AStrokeBesideTheLineCostsAboutTwoStarsPerUnitAndUndoGivesItBack)
{
    // 0.052 units in steps just over the 0.005 penalty step.
    for (int i = 0; i <= 10; ++i) {
        ASSERT_TRUE(Frame({-0.1f + 0.0052f * float(i), 0.0f}));
    }
    const float cost = 3.0f - Scoring().CurrentStars();
    EXPECT_NEAR(cost, 0.1f, 0.011f);
    EXPECT_NEAR(Scoring().MistakeStored(), cost, 1e-5f);
    table.painter->UndoLastCommand();
    EXPECT_FLOAT_EQ(Scoring().CurrentStars(), 3.0f);
    EXPECT_FLOAT_EQ(Scoring().MistakeStored(), 0.0f);
}

TEST_F(RayControllerTest, LingeringBesideTheLineCostsALittleEachFrame)
{
    // Each frame charges the piece that ends at the previous frame's point.
    Frame({-0.1f, 0.0f});
    Frame({-0.1f, 0.0f}); // the first charge: a full step
    Frame({-0.099f, 0.0f});
    const float afterFirst = Scoring().CurrentStars();
    Frame({-0.099f, 0.0f});
    // 0.001 from where the last step was charged: 100 × 0.001².
    EXPECT_NEAR(afterFirst - Scoring().CurrentStars(), 100.0f * 0.001f * 0.001f, 2e-5f);
}

TEST_F(RayControllerTest, LeavingTheLineStartsANewPenaltyForUndo)
{
    for (int i = 0; i < 5; ++i) {
        Frame({-0.1f + 0.006f * float(i), 0.0f});
    }
    ASSERT_GT(Scoring().MistakeStored(), 0.0f);
    Frame({-0.05f, 0.206f}); // onto the line
    Frame({-0.04f, 0.206f});
    Frame({-0.04f, 0.05f});  // and off again: what was stored is forgotten
    EXPECT_FLOAT_EQ(Scoring().MistakeStored(), 0.0f);
    EXPECT_LT(Scoring().CurrentStars(), 3.0f);
}

TEST_F(RayControllerTest, StarsReadTwiceGiveTheScoreThenThree)
{
    for (int i = 0; i <= 10; ++i) {
        Frame({-0.1f + 0.0052f * float(i), 0.0f});
    }
    const float score = Scoring().CurrentStars();
    ASSERT_LT(score, 3.0f);
    EXPECT_FLOAT_EQ(Scoring().Stars(), score);
    EXPECT_FLOAT_EQ(Scoring().Stars(), 3.0f);
}

TEST_F(RayControllerTest, AStampSnapsToItsSpotAndIsNeverCharged)
{
    game->type = PatternType::Stamp;
    game->stampSpot = PlatePoint({0.05f, 0.3f});
    line->SetActive(false); // a stamp's outline is elsewhere
    ASSERT_TRUE(Frame({0.1f, 0.2f})); // within 0.3 of the spot
    EXPECT_NEAR(glm::length(prev - game->stampSpot), 0.0f, 0.01f);
    ASSERT_EQ(game->passes.size(), 1u);
    EXPECT_FLOAT_EQ(game->passes[0].radius, 0.07f);
    for (int i = 0; i < 10; ++i) {
        Frame({0.1f + 0.01f * float(i), -0.2f});
    }
    EXPECT_FLOAT_EQ(Scoring().CurrentStars(), 3.0f);
}

TEST_F(RayControllerTest, AStampTouchArrivingOnItsSpotsOutlineLandsOnTheSpotAtOnce)
{
    // The spot's outline still takes the ray on the "Pattern" layer; a stamp draws in
    // one frame per touch, so that first frame must not be spent breaking the stroke.
    SceneObject* ring = MakeLine({{0.07f, 0.3f}, {0.05f, 0.32f}, {0.03f, 0.3f}, {0.05f, 0.28f}}, true, 0.01f);
    line->SetActive(false);
    game->type = PatternType::Stamp;
    game->curve = ring->GetComponent<PathCreator>();
    game->stampSpot = PlatePoint({0.05f, 0.3f});
    ASSERT_TRUE(Frame({0.07f, 0.3f})) << "the first frame on the outline was lost";
    EXPECT_NEAR(glm::length(prev - game->stampSpot), 0.0f, 0.01f);
    ASSERT_EQ(game->passes.size(), 1u);
    EXPECT_NEAR(glm::length(game->passes[0].point - game->stampSpot), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(game->passes[0].radius, 0.07f);
    EXPECT_TRUE(Frame({0.05f, 0.32f})) << "and the next frames on it too";
    EXPECT_FLOAT_EQ(Scoring().CurrentStars(), 3.0f);
}

TEST_F(RayControllerTest, NothingIsDrawnOffThePlate)
{
    table.painter->ToolObject()->GetTransform().SetPosition(WorkshopLayout::PlatePosition + Vector3(0.8f, 0.0f, 0.0f));
    EXPECT_TRUE(RayController::IsNoDraw(Scoring().CheckRay(Vector3(0.0f))));
}

TEST_F(RayControllerTest, ColourMistakesCountOnlyInAColourTemplateInTheWrongColour)
{
    ColorItemSO palette;
    palette.SetColorsList({{1, 0, 0, 1}, {0, 1, 0, 1}});
    SceneObject* holderObject = GetEngine().CreateObject("Template");
    auto* holder = holderObject->AddComponent<PatternHolder>();
    holder->SetColorPallette(&palette);
    holder->AddPattern(Pattern(game->curve, table.brush.get(), ColorEnum::SECOND));
    game->holder = holder;
    const Vector3 far(0.3f, 0.9f, -0.6f);

    holder->SetTextureType(TextureType::Normal);
    Scoring().SetBrushColor({1, 0, 0, 1});
    Scoring().MistakeCount(RayController::Mistakes::Color, far);
    EXPECT_FLOAT_EQ(Scoring().CurrentStars(), 3.0f); // a relief template

    holder->SetTextureType(TextureType::MainTex);
    Scoring().SetBrushColor({0, 1, 0, 1});
    Scoring().MistakeCount(RayController::Mistakes::Color, far);
    EXPECT_FLOAT_EQ(Scoring().CurrentStars(), 3.0f); // the pattern's own colour

    Scoring().SetBrushColor({1, 0, 0, 1});
    Scoring().MistakeCount(RayController::Mistakes::Color, far);
    EXPECT_FLOAT_EQ(Scoring().CurrentStars(), 2.99f);
}

} // namespace
} // namespace voralind::testing
