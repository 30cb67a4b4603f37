// Dragging the instrument: it keeps its distance from the finger and rides on the
// plate, never leaves the table's bounds, ignores touches on the "Tools" layer, starts
// drawing after 0.8 s of moving with one stroke-start event, and plays its looping
// sound only while it really draws.
#include "platform/physics/BoxCollider.h"
#include "tests/surface/PaintTableTest.h"

namespace voralind::testing {
namespace {

// Tip() hands back a copy of the position at the moment of the call, so a test that needs the
// starting place has to save it before it drags anything.
class ToolControllerTest : public PaintTableTest {
protected:
    ToolController* Controller() { return table.painter->ToolController(); }
    Vector3 Tip() { return table.painter->ToolObject()->GetTransform().Position(); }
};

TEST_F(ToolControllerTest, TheRayComesFromHighAboveThePlateThroughTheTip)
{
    StartPainter(TextureType::MainTex, 6);
    table.painter->ToolObject()->GetTransform().SetPosition({0.1f, 0.9f, -0.6f});
    const Ray ray = Controller()->GetRay();
    // The ray starts 7 above the plate's own position, wherever the tip is; the tip decides only
    // its direction.
    EXPECT_EQ(ray.origin, WorkshopLayout::PlatePosition + Vector3(0, 7, 0));
    // Both directions are compared as vectors, so a difference near zero also shows that the ray's
    // direction has unit length.
    EXPECT_NEAR(glm::length(glm::normalize(Vector3(0.1f, 0.9f, -0.6f) - ray.origin) - ray.direction), 0.0f, 1e-5f);
}

TEST_F(ToolControllerTest, TheInstrumentFollowsTheFingerOnThePlatesSurface)
{
    StartPainter(TextureType::MainTex, 6);
    // The finger is pressed on the tip: it moves in the plane at the tip's first depth.
    const float depth = table.camera->WorldToScreenPoint(Tip()).z;
    const Vector3 goal = PlatePoint({0.1f, 0.25f});
    // The depth has to be read before this drag, because moving the tip changes its depth and the
    // plane would then be a different one.
    HoldTowards(goal, 1.0f);
    // The goal is projected to the screen and brought back at the old depth, so the result is
    // generally not the goal itself. The tip is therefore compared with this point, in x and z
    // only; its height is checked against the plate below.
    const Vector3 finger = table.camera->ScreenToWorldPoint(Vector3(table.ScreenOf(goal), depth));
    EXPECT_LT(glm::length(Vector2(Tip().x - finger.x, Tip().z - finger.z)), 0.005f);
    // PlatePoint takes offsets from the plate's centre, so the plate's position is subtracted to
    // get the surface under where the tip really ended.
    const Vector3 surface = PlatePoint({Tip().x - WorkshopLayout::PlatePosition.x, Tip().z - WorkshopLayout::PlatePosition.z});
    EXPECT_NEAR(Tip().y, surface.y, 0.005f);
}

TEST_F(ToolControllerTest, ADragOutOfTheBoundsLeavesTheTipInside)
{
    StartPainter(TextureType::MainTex, 6);
    HoldTowards(WorkshopLayout::PlatePosition + Vector3(0.0f, 0.0f, 1.5f), 1.0f); // beyond z = 0
    EXPECT_LT(Tip().z, 0.0f);
    // With the check above, this puts the tip in the last 0.2 before z = 0, so a drag that stopped
    // far short of the bound fails too.
    EXPECT_GT(Tip().z, -0.2f);
}

TEST_F(ToolControllerTest, ATouchOnTheToolsLayerIsNotTaken)
{
    StartPainter(TextureType::MainTex, 6);
    const Vector3 tip = Tip();
    SceneObject* button = GetEngine().CreateObject("Other instrument");
    button->SetLayer(LayerMask::Tools);
    button->GetTransform().SetPosition(tip + Vector3(0, 0.1f, 0));
    // The box is centred 0.1 above the tip, in the way of a press aimed at the tip's screen
    // position.
    button->AddComponent<BoxCollider>(Vector3(0.0f), Vector3(0.2f));
    Game().Press(table.ScreenOf(tip));
    Step(3);
    EXPECT_EQ(Controller()->GetMovementState(), ToolController::MovementState::ENDED);
}

TEST_F(ToolControllerTest, DrawingStartsAfterTheHoldOffWithOneStrokeStart)
{
    StartPainter(TextureType::MainTex, 6);
    int strokeStarts = 0;
    Controller()->Subscribe([&strokeStarts] { ++strokeStarts; });
    // 0.7 s falls just short of the 0.8 s hold-off. The finger stays down afterwards, so the steps
    // that follow continue the same touch past it.
    HoldTowards(PlatePoint({0.05f, 0.2f}), 0.7f);
    EXPECT_FALSE(Controller()->IsDrawing());
    EXPECT_FALSE(Chip::drawing);
    Step(20);
    EXPECT_TRUE(Controller()->IsDrawing());
    EXPECT_TRUE(Chip::drawing);
    EXPECT_EQ(strokeStarts, 1);
    // More frames of the same touch must not raise the event again: it marks a stroke, not a frame
    // of drawing.
    Step(60);
    EXPECT_EQ(strokeStarts, 1);
    Game().Release();
    // No step runs between the release and this check, so drawing has to end with the release
    // itself.
    EXPECT_FALSE(Controller()->IsDrawing());
    // A second touch, a second stroke.
    HoldTowards(PlatePoint({0.08f, 0.2f}), 1.2f);
    EXPECT_EQ(strokeStarts, 2);
}

TEST_F(ToolControllerTest, ABrushLoopsItsSoundOnlyWhileItDraws)
{
    std::vector<InstrumentLoop> heard;
    InstrumentSounds::SetSink([&heard](InstrumentLoop l) { heard.push_back(l); });
    StartPainter(TextureType::MainTex, 6, table.brush.get());
    HoldTowards(PlatePoint({0.05f, 0.2f}), 1.2f);
    EXPECT_EQ(InstrumentSounds::CurrentLoop(), InstrumentLoop::Brush1);
    Game().Release();
    Step();
    EXPECT_EQ(InstrumentSounds::CurrentLoop(), InstrumentLoop::None);
    // At least a start and a stop must have reached the sink. Only the first and last entries are
    // compared, so repeated reports in between do no harm.
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard.front(), InstrumentLoop::Brush1);
    EXPECT_EQ(heard.back(), InstrumentLoop::None);
}

TEST_F(ToolControllerTest, AKnifeLoopsTheCuttingSoundAndAStampNone)
{
    StartPainter(TextureType::Normal, 6, table.knife.get());
    HoldTowards(PlatePoint({0.05f, 0.2f}), 1.2f);
    EXPECT_EQ(InstrumentSounds::CurrentLoop(), InstrumentLoop::Cutting);
    Game().Release();
    // The tool is swapped between two touches on the same painter, which also shows that the
    // knife's loop does not carry over to the stamp.
    table.painter->SetTool(table.stamp.get());
    Step();
    HoldTowards(PlatePoint({0.05f, 0.2f}), 1.2f);
    EXPECT_EQ(InstrumentSounds::CurrentLoop(), InstrumentLoop::None);
}

TEST_F(ToolControllerTest, NoSoundOnTheHalfThatCannotBeDrawn)
{
    StartPainter(TextureType::MainTex, 6, table.brush.get());
    HoldTowards(PlatePoint({0.05f, -0.2f}), 1.2f);
    // IsDrawing() reports the stroke, not paint landing on the plate: it is true on the lower half
    // as well, so the silence must come from a separate condition.
    EXPECT_TRUE(Controller()->IsDrawing());
    EXPECT_EQ(InstrumentSounds::CurrentLoop(), InstrumentLoop::None);
}

} // namespace
} // namespace voralind::testing
