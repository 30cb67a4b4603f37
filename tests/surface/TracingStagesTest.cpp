// The cutting and the painting stage in the workshop: what entering sets up, where each
// hands over, the score each stores, and a stamps-only colour template played by touch.
//
// Ideas for future tests: the finishing effect goes after 3 s; a design without a
// relief template logs and leaves the stage to its done control.
#include "data/ColorItemSO.h"
#include "data/InstrumentItemSO.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "surface/Chip.h"
#include "surface/HighlightSphere.h"
#include "surface/Hint.h"
#include "surface/CuttingState.h"
#include "surface/PaintingObject.h"
#include "surface/PaintingState.h"
#include "surface/RoadBuilder.h"
#include "tests/support/TracingWorkshop.h"

namespace voralind::testing {
namespace {

// Stands in for the baking stage: remembers that it was entered.
class FakeBakeState : public GameState {
public:
    // The hand-over tests expect Stage() to read BAKE once this stage has been entered.
    FakeBakeState() { _cameraPositionEnum = GameStateEnum::BAKE; }
    // The flag is set only when parameters arrive, so a hand-over that passes null counts as not
    // entered.
    void Enter(GameStateParams* params) override { entered = params != nullptr; }
    GameState* NextState() override { return nullptr; }
    bool entered = false;
};

class TracingStagesTest : public TracingWorkshop {
protected:
    static constexpr Color Clay{0.93f, 0.80f, 0.70f, 0.0f};

    // Fills the design, loads it, and only then looks up the two stages. The fake goes behind both
    // of them, since an unpainted design reaches baking straight from cutting and a painted one
    // through painting. Molding is skipped last, when the successors are already in place, and the
    // tests then start in the cutting stage.
    void LoadWith(bool painted, std::string mainPattern = "Patterns/Main_00.tmpl")
    {
        design.CreateSelfFull("Plates/Plate_00.tmpl", std::move(mainPattern), "Patterns/Relief_00.tmpl", {},
                              EdgeTypeEnum::NONE, Clay, 6, painted);
        design.SetName("Plate_Test");
        LoadDesign(&design);
        bake = GetEngine().CreateObject("Fake bake")->AddComponent<FakeBakeState>();
        FindObjectOfType<CuttingState>(true)->SetBakeGameState(bake);
        FindObjectOfType<PaintingState>(true)->SetNextGameState(bake);
        SkipMolding();
    }
    // A colour template of round stamps only, one spot of radius 0.02 at each centre
    // (x, z offsets), in the default palette's second colour.
    static void RegisterStamps(const std::string& name, std::vector<Vector2> spots)
    {
        const InstrumentItemSO* stamp = DataAssets::Get<InstrumentItemSO>("Stamp_round");
        const ColorItemSO* palette = DataAssets::Get<ColorItemSO>("Palette_default");
        // ASSERT_NE returns from this helper only, not from the calling test; the template would
        // then stay unregistered.
        ASSERT_NE(stamp, nullptr);
        // The spots are captured by value because the builder runs when the template is loaded,
        // after this function's own vector is gone.
        Resources::RegisterTemplate(name, [stamp, palette, spots](SceneObject& root) {
            auto* holder = root.AddComponent<PatternHolder>();
            holder->SetTextureType(TextureType::MainTex);
            holder->SetColorPallette(palette);
            for (Vector2 c : spots) {
                SceneObject* child = SceneObject::Create("Spot", &root.GetTransform());
                child->SetLayer(LayerMask::Pattern);
                std::vector<Vector3> anchors;
                // Four anchors a quarter turn apart. For the centre (0, 0.3) they lie at (0.02,
                // 0.3), (0, 0.32), (-0.02, 0.3) and (0, 0.28) in x and z, all at height 0.3.
                for (int k = 0; k < 4; ++k) {
                    const float a = Mathf::PI * 0.5f * float(k);
                    anchors.push_back({c.x + 0.02f * std::cos(a), 0.3f, c.y + 0.02f * std::sin(a)});
                }
                auto* path = child->AddComponent<PathCreator>();
                path->BezierPath() = BezierPath::FromAnchors(anchors, true);
                child->AddComponent<RoadBuilder>();
                Pattern pattern(path, stamp, ColorEnum::SECOND);
                pattern.SetPatternType(PatternType::Stamp);
                holder->AddPattern(pattern);
            }
        });
    }
    // Opaque texels of the colour texture under a square of half-width `half` around
    // `world`, sampled every 0.004.
    int PaintedAround(Vector3 world, float half)
    {
        const RenderTexturePtr& tex = FindObjectByName("Plate")->GetComponent<PaintingObject>()->MainTex();
        int opaque = 0;
        // The result counts samples, not distinct texels: neighbouring rays may hit the same
        // texel. With half = 0.03 there are about 16 samples a side, with 0.01 about 6.
        for (float dx = -half; dx <= half; dx += 0.004f) {
            for (float dz = -half; dz <= half; dz += 0.004f) {
                RaycastHit hit;
                const Ray down(Vector3(world.x + dx, world.y + 5.0f, world.z + dz), Vector3(0.0f, -1.0f, 0.0f));
                // The mask limits the ray to the plate's layer, so an instrument hanging above
                // does not hide the paint. Rays that miss the plate add nothing.
                if (Physics::Raycast(down, hit, 10.0f, LayerMask::Bit(LayerMask::Tarelkas))) {
                    opaque += tex->GetPixel32(int(hit.textureCoord.x * float(tex->Width())),
                                              int(hit.textureCoord.y * float(tex->Height())))
                                          .a == 255
                                  ? 1
                                  : 0;
                }
            }
        }
        return opaque;
    }
    // Strokes beside the line: each far step costs the same.
    void Mistakes(int count)
    {
        RayController& score = Painter()->RayController();
        // Counting from 1 puts the mistakes at x = 0.1, 0.2, 0.3 and so on, each 0.1 from the one
        // before.
        for (int i = 1; i <= count; ++i) {
            score.MistakeCount(RayController::Mistakes::Pattern, Vector3(0.1f * float(i), 1.0f, 0.0f));
        }
    }
    Vector2 ScreenOf(Vector3 world) const
    {
        const Vector3 s = Camera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // One touch: the instrument picked up below it, brought to `spot`, held, let go.
    void TouchAt(Vector3 spot)
    {
        const Vector3 from = Painter()->ToolObject()->GetTransform().Position();
        // The same offset is added to the press and to every move, so it is the instrument, not
        // the finger, that ends up over the spot.
        const Vector2 offset(0.0f, -70.0f);
        Game().Press(ScreenOf(from) + offset);
        for (int i = 1; i <= 60; ++i) {
            // The path is covered in the first 20 moves (half of it at i = 10); the clamp to 1
            // then holds the finger on the spot for the remaining 40.
            Game().MoveTo(ScreenOf(glm::mix(from, spot, std::min(1.0f, float(i) / 20.0f))) + offset);
        }
        Game().Release();
        Step(2);
    }

    // LoadDesign is given this member's address, so the design lives as long as the fixture rather
    // than ending with LoadWith.
    CraftingObjectSO design;
    FakeBakeState* bake = nullptr;
};

TEST_F(TracingStagesTest, EnteringCuttingSetsThePainterOnTheHeightTextureWithTheReliefTemplate)
{
    LoadWith(true);
    ASSERT_EQ(Stage(), GameStateEnum::CUTTING);
    EXPECT_TRUE(Painter()->Enabled());
    EXPECT_EQ(Painter()->PaintingObject(), FindObjectByName("Plate"));
    EXPECT_EQ(Painter()->SegmentsCount(), 6);
    // Comparing the target with the height texture itself shows that strokes go there and not into
    // the colour texture.
    EXPECT_EQ(FindObjectByName("Plate")->GetComponent<PaintingObject>()->TargetTex(),
              FindObjectByName("Plate")->GetComponent<PaintingObject>()->NormalTex());
    EXPECT_FALSE(FindObjectByName("Plate")->GetComponent<BoxCollider>()->Enabled());
    EXPECT_EQ(PlateMesh().SharedMaterial()->GetFloat("_Speed"), 0.0f);
    EXPECT_EQ(Chip::_color, Clay);
    ASSERT_NE(TracingGame()->PatternHolder(), nullptr);
    EXPECT_EQ(TracingGame()->PatternHolder()->TextureType(), TextureType::Normal);
    EXPECT_FLOAT_EQ(TracingGame()->PatternHolder()->RoadWidth(), 0.07f);
    EXPECT_EQ(Painter()->Tool()->ItemType(), InstrumentItemType::TOOL);
}

TEST_F(TracingStagesTest, TheHintHandRunsAlongTheLineAfterThreeIdleSecondsAndATouchStopsIt)
{
    LoadWith(true);
    Hint* hint = FindObjectOfType<Hint>(true);
    ASSERT_NE(hint, nullptr);
    // 2.9 s and then 0.2 s more straddle the 3 s wait, so a hint that comes too early fails as
    // surely as one that is late.
    Game().StepSeconds(2.9f);
    EXPECT_FALSE(TracingGame()->IsShowingHint()) << "the first hint waits 3 s";
    Game().StepSeconds(0.2f);
    ASSERT_TRUE(TracingGame()->IsShowingHint());
    EXPECT_TRUE(hint->GameObject().ActiveSelf());
    // The markers are collected while the hint is showing and kept, so the same marker can be
    // checked again after the touch.
    std::vector<SceneObject*> markers = FindGameObjectsWithTag(HighlightSphere::Tag);
    ASSERT_FALSE(markers.empty());
    EXPECT_TRUE(markers[0]->GetComponent<HighlightSphere>()->IsPulsing());
    // The press lands near a corner of the screen, not on the instrument on purpose: a touch need
    // not start a drag to end the hint.
    Game().Press({20.0f, 20.0f});
    Step(2);
    EXPECT_FALSE(TracingGame()->IsShowingHint());
    EXPECT_FALSE(hint->GameObject().ActiveSelf());
    EXPECT_FALSE(markers[0]->GetComponent<HighlightSphere>()->IsPulsing());
    Game().Release();
}

TEST_F(TracingStagesTest, CuttingHandsOverToBakingWhenTheDesignIsNotPainted)
{
    LoadWith(false);
    ASSERT_EQ(Stage(), GameStateEnum::CUTTING);
    // Read before the hand-over so that the reward is checked as a difference of 10, whatever the
    // player started with.
    const int money = Manager().Params()->Money();
    Manager().Next(); // the done control
    EXPECT_TRUE(bake->entered);
    EXPECT_EQ(Stage(), GameStateEnum::BAKE);
    EXPECT_FALSE(Painter()->Enabled());
    EXPECT_EQ(Manager().Params()->Money(), money + 10);
    EXPECT_EQ(StageEvents("Cutting"), 1);
    EXPECT_FALSE(TracingGame()->PatternHolder()->GameObject().ActiveSelf()) << "the template is put away";
}

TEST_F(TracingStagesTest, PaintingStarsReplaceCuttingStars)
{
    LoadWith(true);
    Mistakes(30);
    const float cutting = Painter()->RayController().CurrentStars();
    // The score has to be visibly below 3, or the stored cutting stars could not be told from a
    // fresh score in the checks below.
    ASSERT_LT(cutting, 2.9f);
    Manager().Next();
    ASSERT_EQ(Stage(), GameStateEnum::PAINT);
    EXPECT_FLOAT_EQ(Manager().Params()->Stars(), cutting);
    EXPECT_FLOAT_EQ(Painter()->RayController().CurrentStars(), 3.0f) << "reading the score starts the next at 3";
    EXPECT_TRUE(Painter()->Enabled());
    EXPECT_EQ(TracingGame()->PatternHolder()->TextureType(), TextureType::MainTex);

    // Fewer mistakes than in cutting, so that the two stages end with different scores.
    Mistakes(10);
    const float painting = Painter()->RayController().CurrentStars();
    Manager().Next();
    EXPECT_TRUE(bake->entered);
    EXPECT_FLOAT_EQ(Manager().Params()->Stars(), painting);
    // Without this the check above would prove little: with equal scores, stars left over from
    // cutting would pass as painting's.
    EXPECT_NE(painting, cutting);
    EXPECT_EQ(StageEvents("Painting"), 1);
    EXPECT_FALSE(Painter()->Enabled());
}

TEST_F(TracingStagesTest, AStampsOnlyTemplateFinishesAfterOneTouchPerStamp)
{
    // The template must be registered before LoadWith loads the design that names it.
    RegisterStamps("Patterns/Stamps_Test", {{-0.06f, 0.2f}, {0.0f, 0.3f}, {0.06f, 0.2f}});
    LoadWith(true, "Patterns/Stamps_Test");
    Manager().Next();
    ASSERT_EQ(Stage(), GameStateEnum::PAINT);
    Step(20); // the instrument arrives
    for (int touch = 0; touch < 3; ++touch) {
        ASSERT_EQ(Stage(), GameStateEnum::PAINT) << "after " << touch << " touches";
        ASSERT_EQ(TracingGame()->CurrentIndex(), touch);
        // Beside the spot's outline (a touch arriving on it only starts the stroke), within 0.3.
        const Vector3 spot = TracingGame()->WorldPoint(0);
        // The plate's height is replaced by the spot's own x and z at plate height, so the
        // direction is level and the touch moves only sideways, towards the centre.
        const Vector3 inwards = glm::normalize(WorkshopLayout::PlatePosition - Vector3(spot.x, WorkshopLayout::PlatePosition.y, spot.z));
        TouchAt(spot + inwards * 0.15f);
        // The last stamp may end the stage instead of raising the index, so leaving PAINT counts
        // as success too. The wait is bounded, so a touch that passes nothing fails here.
        ASSERT_TRUE(Game().StepUntil([&] { return Stage() != GameStateEnum::PAINT || TracingGame()->CurrentIndex() > touch; }, 120))
            << "touch " << touch << " passed nothing";
        Step(20); // the drawing pause
    }
    EXPECT_TRUE(bake->entered);
}

TEST_F(TracingStagesTest, AStampTouchedWithinPointThreeOfItsSpotLandsOnItAndFartherAwayWhereTouched)
{
    RegisterStamps("Patterns/Stamps_Test", {{0.0f, 0.12f}, {0.0f, 0.3f}});
    LoadWith(true, "Patterns/Stamps_Test");
    Manager().Next();
    ASSERT_EQ(Stage(), GameStateEnum::PAINT);
    Step(20); // the instrument arrives
    const Vector3 spot = TracingGame()->WorldPoint(0);
    // 0.4 to the side is beyond the 0.3 reach, while the later touch at 0.2 is within it.
    const Vector3 far = spot + Vector3(0.4f, 0.0f, 0.0f);
    // Both places must start without paint, or the counts after the touches would prove nothing.
    ASSERT_EQ(PaintedAround(spot, 0.03f), 0);
    ASSERT_EQ(PaintedAround(far, 0.06f), 0);

    TouchAt(far);
    Step(20);
    EXPECT_GT(PaintedAround(far, 0.06f), 0) << "drawn where touched";
    EXPECT_EQ(PaintedAround(spot, 0.03f), 0) << "not on the spot";
    EXPECT_EQ(TracingGame()->SpheresCount(), 0) << "nothing passed";
    // The index stays at 0, so the same spot is still the one waiting when the near touch comes.
    EXPECT_EQ(TracingGame()->CurrentIndex(), 0);
    EXPECT_FLOAT_EQ(Painter()->RayController().CurrentStars(), 3.0f) << "and nothing charged";

    TouchAt(spot + Vector3(0.2f, 0.0f, 0.0f));
    ASSERT_TRUE(Game().StepUntil([&] { return TracingGame()->CurrentIndex() > 0; }, 120)) << "the near touch passed nothing";
    // The square reaches only 0.01 from the spot, so paint left where the finger was, 0.2 away,
    // could not satisfy this check.
    EXPECT_GT(PaintedAround(spot, 0.01f), 0) << "drawn on the spot";
    EXPECT_FLOAT_EQ(Painter()->RayController().CurrentStars(), 3.0f);
}

} // namespace
} // namespace voralind::testing
