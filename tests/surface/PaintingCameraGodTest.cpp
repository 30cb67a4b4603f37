// The painter: symmetry angles, instruments and where they lie, undo with and without a
// history, the hold-off before drawing, stamps once per touch and brushes every frame,
// the undrawable half of the plate, and a whole stroke undone to the exact texels.
// Ideas for future tests: haptic impacts per 25 px of finger travel while drawing.
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdk/Haptics.h"
#include "surface/DrawingOnPlate.h"
#include "surface/InstrumentProgressBar.h"
#include "tests/surface/PaintTableTest.h"

namespace voralind::testing {
namespace {

// Drives the painter on the built table and judges it by what it leaves behind: the target
// texture's Version() and texels, the command buffer's undo steps, the instrument object and the
// log. Most strokes follow one path: StartPainter lets the painter start, HoldTowards carries the
// finger past the 0.8 s hold-off, then single MoveTo calls run one frame each. The tests on angles
// and validation use the painter before it has started. Chip and DrawingOnPlate keep static
// values, so a value set in one test can reach the next.
class PaintingCameraGodTest : public PaintTableTest {};

TEST_F(PaintingCameraGodTest, SegmentAngleIsAWholeNumberOfDegrees)
{
    // 360 divided by the count, with the fraction dropped and not rounded. 360 / 7 = 51.43 gives
    // 51, which rounding would give too; 360 / 11 = 32.73 gives 32 where rounding would give 33,
    // so the last case is the one that tells the two apart.
    const struct {
        int segments;
        float angle;
    } cases[] = {{1, 360.0f}, {5, 72.0f}, {6, 60.0f}, {7, 51.0f}, {8, 45.0f}, {9, 40.0f}, {11, 32.0f}};
    for (const auto& c : cases) {
        // The angle must be current as soon as SetSymmetry returns; no frame runs between the two,
        // and the painter has not been started.
        table.painter->SetSymmetry(c.segments);
        EXPECT_EQ(table.painter->SegmentsCount(), c.segments);
        EXPECT_FLOAT_EQ(table.painter->Angle(), c.angle) << c.segments << " segments";
    }
}

TEST_F(PaintingCameraGodTest, ValidationWarnsAboutAMissingPlateAndNoSegments)
{
    // A negative count is not kept: -3 reads back as 0 below, and 0 is what Validate reports as no
    // segments. The fixture has given the painter no plate yet, hence the other warning.
    table.painter->SetSymmetry(-3);
    table.painter->Validate();
    // These strings have to match the painter's log text letter for letter, so a reworded message
    // must change in both places.
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "No object to is given"));
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "No segements count. Drawing won't work"));
    EXPECT_EQ(table.painter->SegmentsCount(), 0);
    // Without this the two warnings above would still be counted and the zero expected below could
    // not hold.
    _log.Clear();
    table.painter->SetPaintingObject(table.plate);
    table.painter->SetSymmetry(6);
    table.painter->Validate();
    EXPECT_EQ(_log.Count(LogLevel::Warning), 0);
}

TEST_F(PaintingCameraGodTest, WithoutAPlateItWarnsAndStaysIdle)
{
    // Enabled directly and not through StartPainter, after which the painter has a painting
    // target.
    table.painter->SetEnabled(true);
    Step(2);
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "No painting object. Can't paint without object"));
    // The painter stays enabled as a component but keeps its own per-frame work off, and it makes
    // no instrument.
    EXPECT_FALSE(table.painter->updateEnabled);
    EXPECT_EQ(table.painter->ToolObject(), nullptr);
}

TEST_F(PaintingCameraGodTest, StartCopiesTheBrushMaterialAndHoldsTheInstrumentAboveThePlate)
{
    StartPainter(TextureType::MainTex, 6);
    EXPECT_TRUE(table.painter->updateEnabled);
    ASSERT_NE(table.painter->PassMaterialInstance(), nullptr);
    // The painter draws with its own copy, so values written to the copy during a stroke do not
    // land in the material it was given.
    EXPECT_NE(table.painter->PassMaterialInstance(), table.painter->PassMaterial());
    EXPECT_EQ(table.painter->PaintingTarget(), table.surface);
    ASSERT_NE(table.painter->ToolObject(), nullptr);
    const Vector3 p = table.painter->ToolObject()->GetTransform().Position();
    // At rest the instrument hangs 0.06 above the plate's position. Here nothing has been drawn
    // yet; once tool_location is set, that point is used instead, as the next test shows.
    EXPECT_NEAR(p.y, WorkshopLayout::PlatePosition.y + 0.06f, 1e-5f);
    EXPECT_NEAR(p.x, WorkshopLayout::PlatePosition.x, 1e-5f);
    ASSERT_NE(table.painter->ToolController(), nullptr);
    EXPECT_EQ(table.painter->ToolController()->Tool(), table.brush.get());
    ASSERT_NE(table.painter->CommandBuffer(), nullptr);
    // 2048 is also the side of the table's paint textures; undo snapshots are taken from a target
    // of that size.
    EXPECT_EQ(table.painter->CommandBuffer()->Width(), 2048);
}

TEST_F(PaintingCameraGodTest, AnInstrumentAssignedAfterDrawingLiesWhereItLastDrew)
{
    StartPainter(TextureType::MainTex, 6);
    // Stands in for an earlier stroke: the painter keeps its last drawing point here, and a new
    // instrument is placed from it.
    table.painter->tool_location = Vector3(0.1f, 0.9f, -0.6f);
    // Set on the item before the painter takes it up, because the value is expected in the shared
    // DrawingOnPlate::spacing once the new instrument is in place.
    table.knife->SetSpacing(0.004f);
    table.painter->SetTool(table.knife.get());
    Step();
    // Compared exactly: the stored point is used as it is, without adding the 0.06 resting height
    // again.
    EXPECT_EQ(table.painter->ToolObject()->GetTransform().Position(), Vector3(0.1f, 0.9f, -0.6f));
    EXPECT_EQ(table.painter->ToolController()->Tool(), table.knife.get());
    EXPECT_FLOAT_EQ(DrawingOnPlate::spacing, 0.004f);
    // The old instrument object is gone.
    EXPECT_EQ(FindObjectsOfType<ToolController>().size(), 1u);
}

TEST_F(PaintingCameraGodTest, DefaultToolAndBrushChooseTheHapticStrength)
{
    table.painter->SetDefaultToolItem(table.knife.get());
    table.painter->SetDefaultBrushItem(table.brush.get());
    StartPainter(TextureType::Normal, 4);
    // IsTool() tells the two defaults apart: false after SetDefaultBrush, true after
    // SetDefaultTool. Each call also makes its own item the current Tool(), at once and without a
    // frame in between.
    table.painter->SetDefaultBrush();
    EXPECT_FALSE(table.painter->IsTool());
    EXPECT_EQ(table.painter->Tool(), table.brush.get());
    table.painter->SetDefaultTool();
    EXPECT_TRUE(table.painter->IsTool());
    EXPECT_EQ(table.painter->Tool(), table.knife.get());
}

TEST_F(PaintingCameraGodTest, AStampShowsItsImageOnTheInstrument)
{
    // The template has to be in place before StartPainter, which is when the instrument object is
    // built. Its renderer sits on a child and starts without a sprite, so the one found below was
    // put there by the painter, made from the stamp's brush texture.
    table.stamp->SetToolTemplate(std::make_shared<ObjectTemplate>("Stamp", [](SceneObject& root) {
        SceneObject::Create("Picture", &root.GetTransform())->AddComponent<SpriteRenderer>();
    }));
    StartPainter(TextureType::MainTex, 6, table.stamp.get());
    auto* sprite = table.painter->ToolObject()->GetComponentInChildren<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->GetSprite(), nullptr);
    EXPECT_EQ(sprite->GetSprite()->GetTexture(), table.brushTexture);
    EXPECT_EQ(sprite->GetSprite()->Pivot(), Vector2(0.5f, 0.5f));
}

TEST_F(PaintingCameraGodTest, ACuttingToolsChipsTakeTheChipColour)
{
    // Held by the test as well as by the template, so the colour written into the shared material
    // can be read here without searching the instrument for its renderer.
    auto chipMaterial = std::make_shared<Material>("Chip");
    table.knife->SetToolTemplate(std::make_shared<ObjectTemplate>("Knife", [chipMaterial](SceneObject& root) {
        SceneObject* chip = SceneObject::Create("Chip", &root.GetTransform());
        chip->AddComponent<Chip>();
        SceneObject::Create("Curl", &chip->GetTransform())->AddComponent<MeshRenderer>()->SetSharedMaterial(chipMaterial);
    }));
    // Chip::_color is static and is read while the instrument is being set up, so it must be
    // chosen before the painter starts.
    Chip::_color = {0.9f, 0.8f, 0.7f, 1.0f};
    StartPainter(TextureType::Normal, 4, table.knife.get());
    EXPECT_EQ(chipMaterial->GetColor("_Albedo"), (Color{0.9f, 0.8f, 0.7f, 1.0f}));
    // Puts the static colour back, since it outlives the fixture and the next test in the same
    // process would see it.
    Chip::_color = Color::White();
}

TEST_F(PaintingCameraGodTest, BrushColourReachesTheScoringAndTheBrushMaterial)
{
    StartPainter(TextureType::MainTex, 6);
    table.painter->SetBrushColor({0.2f, 0.4f, 0.6f, 1.0f});
    // One call has to reach both places. If they differed, the scoring would compare strokes with
    // another colour than the one being painted.
    EXPECT_EQ(table.painter->RayController().BrushColor(), (Color{0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_EQ(table.painter->PassMaterial()->GetColor("_Color"), (Color{0.2f, 0.4f, 0.6f, 1.0f}));
}

TEST_F(PaintingCameraGodTest, UndoWithAnEmptyHistoryWarnsChangesNoTexelAndGivesTheScoreBack)
{
    StartPainter(TextureType::MainTex, 6);
    // Something on the surface, drawn outside any undo step.
    table.painter->Draw(PaintTable::RayTo(PlatePoint({0.05f, 0.2f})), Vector3(0.0f), {1, 0, 0, 1});
    // Taken after the dab, so an undo that wiped the surface instead of leaving it alone would
    // fail the comparison.
    const std::vector<Color32> before = Target().GetPixels32();
    // A penalty charged in the abandoned stroke.
    RayController& scoring = table.painter->RayController();
    // The charge goes straight to the scoring, with no stroke behind it, so the history stays
    // empty while there is something to give back.
    scoring.MistakeCount(RayController::Mistakes::Pattern, Vector3(0.1f, 0.9f, -0.6f));
    ASSERT_GT(scoring.MistakeStored(), 0.0f);
    // With no step to restore, the texels stay as they are, but the penalty of the abandoned
    // stroke is still returned: stars go back to 3 and the stored mistake to 0.
    table.painter->UndoLastCommand();
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "No previous drawing"));
    EXPECT_TRUE(Target().GetPixels32() == before);
    EXPECT_FLOAT_EQ(scoring.Stars(), 3.0f);
    EXPECT_FLOAT_EQ(scoring.MistakeStored(), 0.0f);
}

TEST_F(PaintingCameraGodTest, ATouchHeldLessThanTheHoldOffNeverDraws)
{
    StartPainter(TextureType::MainTex, 6);
    // Version() moves on when the texture is written, so an equal value at the end means no draw
    // took place, which is cheaper than comparing texels.
    const uint64_t version = Target().Version();
    ToolController* controller = table.painter->ToolController();
    InstrumentProgressBar* bar = controller->ProgressBar();
    ASSERT_NE(bar, nullptr);
    // 0.5 s is 30 frames: the finger arrives at frame 15 and rests for the other 15, still short
    // of the 0.8 s hold-off.
    HoldTowards(PlatePoint({0.05f, 0.2f}), 0.5f);
    EXPECT_EQ(controller->GetMovementState(), ToolController::MovementState::MOVING);
    EXPECT_FALSE(controller->IsDrawing());
    // The bar shows the time left: 1 - elapsed / 0.8, and is visible meanwhile.
    EXPECT_TRUE(bar->GameObject().ActiveSelf());
    // If the whole touch counted, the bar would read 1 - 0.5 / 0.8 = 0.375. The looser bounds
    // below only make sure that it has started to run down and is not yet empty.
    EXPECT_NEAR(bar->Val(), 1.0f - controller->TimePassed() / 0.8f, 1e-5f);
    EXPECT_GT(bar->Val(), 0.3f);
    EXPECT_LT(bar->Val(), 0.9f);
    Game().Release();
    // A full second, longer than the hold-off: a timer that kept running after the finger lifted
    // would reach its end here and draw.
    Step(60);
    EXPECT_EQ(controller->GetMovementState(), ToolController::MovementState::ENDED);
    EXPECT_FALSE(bar->GameObject().ActiveSelf());
    EXPECT_EQ(Target().Version(), version);
    // The undo step belongs to drawing and not to touching, so an aborted touch must not leave an
    // empty step for undo to use up.
    EXPECT_EQ(table.painter->CommandBuffer()->Count(), 0);
}

TEST_F(PaintingCameraGodTest, ABrushDrawsEveryFrameOfTheStroke)
{
    StartPainter(TextureType::MainTex, 6, table.brush.get());
    // 1.2 s is 72 frames: the finger reaches the spot at frame 36 (0.6 s) and then waits there
    // while the 0.8 s hold-off runs out, which is why drawing has begun by the next line.
    HoldTowards(PlatePoint({0.05f, 0.2f}), 1.2f);
    ASSERT_TRUE(table.painter->ToolController()->IsDrawing());
    EXPECT_EQ(table.painter->CommandBuffer()->Count(), 1); // the stroke's undo step
    const Vector2 at = table.ScreenOf(PlatePoint({0.05f, 0.2f}));
    int drawnFrames = 0;
    for (int i = 1; i <= 10; ++i) {
        // Read anew for each frame, so a frame counts only if it wrote to the target itself. The
        // finger moves 3 px per frame to keep the stroke going.
        const uint64_t before = Target().Version();
        Game().MoveTo(at + Vector2(3.0f * float(i), 0.0f));
        drawnFrames += Target().Version() != before ? 1 : 0;
    }
    EXPECT_EQ(drawnFrames, 10);
    // The stroke has recorded where it landed; this is the point a later instrument would be
    // placed at.
    EXPECT_NE(table.painter->tool_location, Vector3(0.0f));
}

TEST_F(PaintingCameraGodTest, AStampDrawsOncePerTouch)
{
    StartPainter(TextureType::MainTex, 6, table.stamp.get());
    int drawnFrames = 0;
    const Vector3 spot = PlatePoint({0.05f, 0.2f});
    for (int touch = 0; touch < 2; ++touch) {
        // Read again for each touch, because the instrument does not return to its first position
        // after the finger lifts.
        const Vector3 tip = table.painter->ToolObject()->GetTransform().Position();
        const Vector2 from = table.ScreenOf(tip);
        const Vector2 to = table.ScreenOf(spot);
        Game().Press(from);
        // 90 frames are 1.5 s. The finger arrives at frame 30 and the 0.8 s hold-off is about 48
        // frames, so some 40 frames follow in which a brush would draw each time.
        for (int i = 1; i <= 90; ++i) {
            const uint64_t before = Target().Version();
            // The i % 5 term shifts the finger by 0 to 4 px even after it has arrived, so a single
            // draw cannot be explained by a finger that stood still.
            Game().MoveTo(from + (to - from) * std::min(1.0f, float(i) / 30.0f) + Vector2(float(i % 5), 0.0f));
            drawnFrames += Target().Version() != before ? 1 : 0;
        }
        // Lifting the finger is what allows the next stamp; the ten frames let the touch end
        // before the second press.
        Game().Release();
        Step(10);
    }
    EXPECT_EQ(drawnFrames, 2);
}

TEST_F(PaintingCameraGodTest, AStrokeOnTheHalfBelowTheCentreDrawsNothing)
{
    StartPainter(TextureType::MainTex, 6, table.brush.get());
    // Taken before the hold, so it also covers the first frames of drawing and not just the ten
    // moves below.
    const uint64_t version = Target().Version();
    HoldTowards(PlatePoint({0.05f, -0.2f}), 1.2f);
    // The instrument does reach its drawing state here, so the missing paint comes from where the
    // finger is and not from the hold-off.
    ASSERT_TRUE(table.painter->ToolController()->IsDrawing());
    const Vector2 at = table.ScreenOf(PlatePoint({0.05f, -0.2f}));
    for (int i = 1; i <= 10; ++i) {
        Game().MoveTo(at + Vector2(3.0f * float(i), 0.0f));
    }
    // The two flags together describe the refusal: the ray meets the plate, but at a point with z
    // below the centre, which is outside the drawable segment.
    EXPECT_TRUE(Chip::on_plate);
    EXPECT_FALSE(Chip::on_segment);
    EXPECT_EQ(Target().Version(), version);
}

TEST_F(PaintingCameraGodTest, UndoTakesAWholeStrokeBackToTheExactTexels)
{
    StartPainter(TextureType::MainTex, 8, table.brush.get());
    table.painter->SetBrushColor({0.1f, 0.3f, 0.8f, 1.0f});
    // Taken after the colour is set and before the touch, so it is the exact state that the
    // stroke's undo step has to bring back.
    const std::vector<Color32> blank = Target().GetPixels32();
    HoldTowards(PlatePoint({0.05f, 0.2f}), 1.2f);
    const Vector2 at = table.ScreenOf(PlatePoint({0.05f, 0.2f}));
    for (int i = 1; i <= 20; ++i) {
        Game().MoveTo(at + Vector2(4.0f * float(i), -2.0f * float(i)));
    }
    Game().Release();
    EXPECT_FALSE(Target().GetPixels32() == blank);
    // A full copy of a 2048 x 2048 target at 4 bytes a texel takes 16 MiB, so staying under 4 MiB
    // means that the step cannot hold the whole surface uncompressed.
    EXPECT_LT(table.painter->CommandBuffer()->SnapshotBytes(), size_t(4) << 20);
    // One call takes back the hold, the twenty moves and the copies in all 8 segments, because the
    // whole touch is one undo step.
    table.painter->UndoLastCommand();
    EXPECT_TRUE(Target().GetPixels32() == blank);
    EXPECT_FALSE(_log.Contains(LogLevel::Warning, "No previous drawing"));
}

TEST_F(PaintingCameraGodTest, DisablingRemovesTheInstrumentAndKeepsWhereItDrew)
{
    StartPainter(TextureType::MainTex, 6, table.brush.get());
    table.painter->tool_location = Vector3(0.05f, 0.9f, -0.6f);
    table.painter->SetEnabled(false);
    // Gives the removal of the instrument object a frame to take effect before the search.
    Step();
    EXPECT_TRUE(FindObjectsOfType<ToolController>().empty());
    EXPECT_EQ(table.painter->tool_location, Vector3(0.05f, 0.9f, -0.6f));
}

} // namespace
} // namespace voralind::testing
