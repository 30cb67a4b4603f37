// Rim shaping: signed swipes anywhere on the screen, the rim table, the stage's pay and
// exit, and the rim panel's tips card.
#include "crafting/BaseInGamePanel.h"
#include "crafting/MoldingEdgeState.h"
#include "crafting/MoldingEdgeUI.h"
#include "crafting/SimpleProgressBarUI.h"
#include "crafting/StartGameState.h"
#include "platform/assets/AssetLoading.h"
#include "platform/physics/BoxCollider.h"
#include "surface/PaintingObject.h"
#include "tests/crafting/WorkshopPlay.h"

namespace voralind::testing {
namespace {

// Brings the craft to shaping and then moves one finger step by step. The position is kept between
// moves, because the rim reacts to the change from frame to frame and not to where the finger is.
class MoldingEdgeTest : public WorkshopPlay {
protected:
    // The workshop at the start of shaping: the clay molded by inertia.
    void LoadShaping(EdgeTypeEnum edge = EdgeTypeEnum::WAVY, int symmetry = 6)
    {
        Load(edge, symmetry);
        // A short rub sets the clay going, and its inertia completes the molding after the finger
        // has left. The wait below is bounded, so clay that stops early fails the test and does
        // not hang it.
        Rub(ClayOnScreen(), {5.0f, 0.0f}, 12);
        ASSERT_TRUE(Game().StepUntil([&] { return Clay() == nullptr; }, 600));
        Step(30); // the rim component's start-up, the molding panel's hide and the rim panel's show
        ASSERT_NE(Rim(), nullptr);
        ASSERT_TRUE(Rim()->Enabled());
        // Molding has already paid, so tests subtract this to see what shaping alone brings.
        moneyBefore = Manager().Params()->Money();
    }
    SimpleProgressBarUI* Bar() { return Canvas().FindPanel(InGamePanelType::MoldingEdge)->ProgressBar(); }
    // One frame with the finger moved by `move`.
    void MoveBy(Vector2 move)
    {
        // Adds to the last position, so successive calls make one continuous swipe as long as the
        // finger is pressed.
        finger += move;
        Game().MoveTo(finger);
    }

    int moneyBefore = 0;
    Vector2 finger{270.0f, 300.0f};
};

TEST_F(MoldingEdgeTest, ASwipeOfFortyMovesTheRimByAFiveStepEitherWayAndNeverBelowZero)
{
    LoadShaping();
    MoldingEdge* rim = Rim();
    Game().Press(finger);
    // The rim starts at 0, so a step back has nowhere to go and must not build up a debt: the next
    // step to the right counts in full.
    MoveBy({-40.0f, 0.0f});
    EXPECT_EQ(rim->Progress(), 0.0f) << "never below 0";
    MoveBy({40.0f, 0.0f});
    // One unit of movement is worth 0.001, but a frame counts at most 5 units. The 40 here
    // therefore gives 0.005, as much as a move of 5.
    EXPECT_NEAR(rim->Progress(), 0.005f, 1e-6f);
    MoveBy({0.0f, 40.0f});
    EXPECT_NEAR(rim->Progress(), 0.010f, 1e-6f) << "up counts like right";
    MoveBy({0.0f, -40.0f});
    EXPECT_NEAR(rim->Progress(), 0.005f, 1e-6f);
    // Both axes are added before scaling: -1 and -1 make -2, which takes 0.002 off the 0.005.
    MoveBy({-1.0f, -1.0f});
    EXPECT_NEAR(rim->Progress(), 0.003f, 1e-6f);
    MoveBy({3.0f, -3.0f});
    EXPECT_NEAR(rim->Progress(), 0.003f, 1e-6f) << "right and down cancel";
    // The weight is the progress times 100, so 0.003 gives 0.3. Shape 17 belongs to WAVY with
    // symmetry 6.
    EXPECT_NEAR(PlateMesh().GetBlendShapeWeight(17), 0.3f, 1e-4f);
    Game().Release();
}

TEST_F(MoldingEdgeTest, TheRimTableNamesOneShapePerVariantAndSymmetry)
{
    struct Case {
        EdgeTypeEnum edge;
        int symmetry;
        int shape;
    };
    // STUPID, WAVY and ROUND are variants 0, 1 and 2. WAVY with 7 gives 10 + 3 × 3 + 1 = 20, and
    // ROUND with 8 gives 10 + 3 × 4 + 2 = 24, the last entry of the table.
    const Case cases[] = {{EdgeTypeEnum::WAVY, 6, 17},  {EdgeTypeEnum::STUPID, 4, 10}, {EdgeTypeEnum::ROUND, 4, 12},
                          {EdgeTypeEnum::STUPID, 5, 13}, {EdgeTypeEnum::WAVY, 7, 20},   {EdgeTypeEnum::ROUND, 8, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "edge " << int(c.edge) << " symmetry " << c.symmetry);
        LoadShaping(c.edge, c.symmetry);
        EXPECT_EQ(Rim()->DrivenShape(), c.shape);
        Game().Press(finger);
        // Twenty frames of 0.005 make a progress of 0.1, hence the weight of 10 expected below.
        for (int i = 0; i < 20; ++i) {
            MoveBy({5.0f, 0.0f});
        }
        Game().Release();
        // Starts at 10, where the rim shapes begin. Checking the others for 0 shows that the swipe
        // drives one shape and leaves no trace on its neighbours.
        for (int i = 10; i < PlateMesh().BlendShapeCount(); ++i) {
            EXPECT_NEAR(PlateMesh().GetBlendShapeWeight(i), i == c.shape ? 10.0f : 0.0f, 1e-3f) << "shape " << i;
        }
    }
    // The whole table: 10 + 3 × (symmetry − 4) + variant.
    const auto& table = Rim()->EdgesIndex();
    ASSERT_EQ(table.size(), 3u);
    for (int v = 0; v < 3; ++v) {
        // Five columns stand for the symmetries 4 to 8, so a symmetry of 9 has no rim shape here.
        ASSERT_EQ(table[size_t(v)].size(), 5u);
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(table[size_t(v)][size_t(k)], 10 + 3 * k + v);
        }
    }
}

TEST_F(MoldingEdgeTest, ACompletedShapingStagePaysFifteen)
{
    LoadShaping();
    SimpleProgressBarUI* bar = Bar();
    Game().Press(finger);
    int frames = 0;
    // The limit of 400 is twice the expected number of frames and ends the loop if the stage never
    // does. Once the rim is off the counter is no longer raised, so it equals the moves made.
    while (Rim()->Enabled() && frames++ < 400) {
        MoveBy({5.0f, 0.0f});
    }
    Game().Release();
    ASSERT_FALSE(Rim()->Enabled()) << "the stage ended";
    EXPECT_NEAR(frames, 200, 1) << "0.005 a frame (and float rounding)";
    // The stage counts the bar's bonus before the full bar has paid: 5 from the 70 % mark plus the
    // flat 10.
    EXPECT_EQ(Manager().Params()->Money() - moneyBefore, 15) << "the 70 % bonus and 10";
    // The bar received 5 and then 10 for being full. That this equals the stage's pay of 15 is a
    // coincidence of the amounts.
    EXPECT_EQ(bar->ReceivedBonusMoney(), 15) << "the full bar paid after the stage's money was counted";
    EXPECT_EQ(StageEvents("Shaping"), 1);
    EXPECT_EQ(PlateMesh().GetBlendShapeWeight(17), 100.0f) << "the rim stays on the plate";
    EXPECT_FALSE(FindObjectByName("Plate")->GetComponent<BoxCollider>()->Enabled());
    EXPECT_EQ(FindObjectByName("Rim Hint"), nullptr) << "the hint is hidden";
}

TEST_F(MoldingEdgeTest, TheSwipeHintShowsWhileShapingRuns)
{
    Load(EdgeTypeEnum::WAVY, 6);
    EXPECT_EQ(FindObjectByName("Rim Hint"), nullptr);
    // Loads the workshop afresh and plays through molding, so the hint is looked for in a new
    // scene.
    LoadShaping();
    EXPECT_NE(FindObjectByName("Rim Hint"), nullptr);
    EXPECT_EQ(Canvas().Current()->PanelType(), InGamePanelType::MoldingEdge);
}

TEST_F(MoldingEdgeTest, CancelSwitchesTheRimOffAndHidesTheHint)
{
    LoadShaping();
    // Cancels the stage directly, with the rim still unfinished, so switching off cannot come from
    // reaching full progress.
    FindObjectOfType<MoldingEdgeState>(true)->Cancel();
    EXPECT_FALSE(Rim()->Enabled());
    EXPECT_EQ(FindObjectByName("Rim Hint"), nullptr);
}

// A stage that stays current and counts how often the machine left it.
class CountingStage : public GameState {
public:
    int exits = 0;
    GameState* NextState() override
    {
        // Returning itself keeps the machine occupied, so a repeated advance would reach this
        // stage again and raise the count.
        ++exits;
        return this;
    }
};

TEST_F(MoldingEdgeTest, FullProgressAdvancesTheStageOnceEvenWhileTheRimStaysOn)
{
    CountingStage* stage = nullptr;
    MoldingEdge* rim = nullptr;
    SkinnedMeshRenderer* plate = nullptr;
    // A small scene without the real shaping stage, since that stage would switch the rim off and
    // hide a second advance.
    LoadScene([&](Engine& e) {
        SceneObject* plateObject = e.CreateObject("Plate");
        // The real plate mesh is needed, because the rim writes to its blend shapes.
        plate = plateObject->AddComponent<SkinnedMeshRenderer>(Assets::LoadMesh("Meshes/Plate.glb"));
        plate->SetSharedMaterial(std::make_shared<Material>("Plate"));
        SceneObject* states = e.CreateObject("States");
        stage = states->AddComponent<CountingStage>();
        auto* start = states->AddComponent<StartGameState>();
        start->SetNextState(stage);
        rim = states->AddComponent<MoldingEdge>();
        rim->SetSkinnedMeshObj(plateObject);
        auto* manager = e.CreateObject("GameManager")->AddComponent<GameManager>();
        manager->SetPlate(plateObject);
        manager->UsePlateSurface<PaintingObject>();
        manager->SetStartState(start);
        design.CreateSelfFull("Plates/Plate_00.tmpl", "", "", {}, EdgeTypeEnum::ROUND, {0.9f, 0.8f, 0.7f, 0.0f}, 5, true);
        manager->SetPlateCrafting(&design);
    });
    Step(2);
    // The real stage is absent, so the test tells the rim its symmetry and variant itself.
    rim->SetSymmetry(5);
    rim->SetEdgeType(EdgeTypeEnum::ROUND);
    Game().Press(finger);
    // Full progress takes about 200 of these moves. The remaining 60 or so go on pushing a
    // finished rim, each a chance to advance the stage again.
    for (int i = 0; i < 260; ++i) {
        MoveBy({5.0f, 0.0f});
    }
    Game().Release();
    Step(10);
    EXPECT_TRUE(rim->IsFinished());
    EXPECT_TRUE(rim->Enabled()) << "nothing switched it off";
    // The test never calls Next, so this one exit comes from the rim reaching its end.
    EXPECT_EQ(stage->exits, 1);
    // ROUND with symmetry 5 is shape 10 + 3 × 1 + 2 = 15. Its weight stops at 100 despite the
    // extra moves.
    EXPECT_EQ(plate->GetBlendShapeWeight(15), 100.0f);
}

TEST_F(MoldingEdgeTest, TheTipsCardOpensAndClosesWithItsButtons)
{
    LoadShaping();
    auto* tips = FindObjectOfType<MoldingEdgeUI>(true);
    ASSERT_NE(tips, nullptr);
    Transform& panel = tips->GameObject().GetTransform();
    SceneObject& card = panel.Find("Tips Card")->GameObject();
    SceneObject& open = panel.Find("Tips")->GameObject();
    SceneObject& close = card.GetTransform().Find("Close")->GameObject();
    EXPECT_FALSE(card.ActiveSelf()) << "closed at first";
    EXPECT_TRUE(open.ActiveSelf());
    // The handlers are called directly, so this covers what they switch and not the taps that lead
    // to them.
    tips->OnShow();
    EXPECT_TRUE(card.ActiveSelf());
    EXPECT_FALSE(open.ActiveSelf());
    EXPECT_TRUE(close.ActiveSelf());
    tips->OnHide();
    EXPECT_FALSE(card.ActiveSelf());
    EXPECT_TRUE(open.ActiveSelf());
    // The close button lies inside the card and would vanish with it anyway. ActiveSelf reads its
    // own flag, so this shows that it is switched off separately and OnShow has to switch it on
    // again.
    EXPECT_FALSE(close.ActiveSelf());
}

} // namespace
} // namespace voralind::testing
