// The workshop's stage panels: the in-game canvas, the tracing stages' done and undo
// buttons, panels shown again, and the small pieces beside them (celebration effects,
// the circle bar).
// Ideas for future tests: the done button pressed while its panel hides.
#include "crafting/BaseInGamePanel.h"
#include "crafting/CuttingPanel.h"
#include "crafting/MoldingEdgeState.h"
#include "crafting/PaintingPanel.h"
#include "crafting/ParticleController.h"
#include "crafting/ProgressBarFiller.h"
#include "crafting/SimpleDoneButton.h"
#include "crafting/SimpleProgressBarUI.h"
#include "platform/Animation.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/UI.h"
#include "tests/crafting/WorkshopPlay.h"

#include <set>

namespace voralind::testing {
namespace {

// Plays the workshop built by WorkshopPlay. Many tests show a panel directly through the canvas,
// which changes the panel but not the stage, so the two can differ on purpose.
class InGamePanelsTest : public WorkshopPlay {
protected:
    TracingStagePanel* Tracing(InGamePanelType type)
    {
        // Gives null for a panel of another kind, so it is meant for the cutting and painting
        // panels.
        return dynamic_cast<TracingStagePanel*>(Canvas().FindPanel(type));
    }
    static std::string StateOf(const SimpleDoneButton& done)
    {
        // The animator changes state when a frame runs, so step at least one frame after an action
        // before reading this.
        return done.GameObject().GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name;
    }
    std::vector<AnalyticsEvent> Events(const std::string& name) const
    {
        // Copies the matching events in the order they were sent. Filtering by name keeps the
        // start and stage events out of the count.
        std::vector<AnalyticsEvent> found;
        for (const AnalyticsEvent& e : analytics->events) {
            if (e.name == name) {
                found.push_back(e);
            }
        }
        return found;
    }
};

TEST_F(InGamePanelsTest, TheCanvasWaitsForTheFirstStageAndShowsItsPanelAtOnce)
{
    Load();
    EXPECT_EQ(_log.Count(LogLevel::Error), 0) << "no start panel is asked for";
    ASSERT_NE(Canvas().Current(), nullptr);
    EXPECT_EQ(Canvas().Current()->PanelType(), InGamePanelType::Molding);
    EXPECT_TRUE(Canvas().Current()->GameObject().ActiveSelf());
    // The other panels already exist in the scene and are merely inactive, which is why FindPanel
    // can return them here.
    for (InGamePanelType other : {InGamePanelType::MoldingEdge, InGamePanelType::Cutting, InGamePanelType::Painting}) {
        EXPECT_FALSE(Canvas().FindPanel(other)->GameObject().ActiveSelf()) << EnumName(other);
    }
    BaseInGamePanel* molding = Canvas().FindPanel(InGamePanelType::Molding);
    EXPECT_EQ(molding->InGameCanvas(), &Canvas());
    EXPECT_NE(molding->ProgressBar(), nullptr);
}

TEST_F(InGamePanelsTest, TheDoneButtonAppearsThreeSecondsAfterATracingPanelAndEndsTheStage)
{
    struct Case {
        InGamePanelType type;
        const char* stateName;
    };
    // Both tracing panels go through the same steps, each in a freshly loaded workshop, so clicks
    // and stage ends count from zero.
    for (const Case& c : {Case{InGamePanelType::Cutting, "Cutting"}, Case{InGamePanelType::Painting, "Painting"}}) {
        SCOPED_TRACE(c.stateName);
        Load(EdgeTypeEnum::WAVY, 6);
        TracingStagePanel* panel = Tracing(c.type);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->StateName(), c.stateName);
        // Only the panel changes here. The stage machine is still in molding, which matters for
        // the checks after the tap.
        Canvas().ShowUI(c.type);
        Game().StepSeconds(0.3f); // the molding panel hides, this one shows
        ASSERT_TRUE(panel->GameObject().ActiveSelf());
        SimpleDoneButton* done = panel->DoneButton();
        // At most 2.8 seconds have now passed since the panel appeared, just short of the delay.
        // The next 0.6 seconds carry it past three even if the panel needed the whole 0.3 seconds
        // above to appear.
        Game().StepSeconds(2.5f);
        EXPECT_EQ(StateOf(*done), "Idle") << "not yet";
        Game().StepSeconds(0.6f);
        EXPECT_EQ(StateOf(*done), "Show");
        Step(30);
        // Pressed through the interface: the craft advances (molding ends into shaping)
        // and the click is reported.
        Game().Tap(done->GameObject().GetComponent<RectTransform>()->ScreenCenter());
        EXPECT_EQ(Manager().StateMachine()->Current(), FindObjectOfType<MoldingEdgeState>(true));
        EXPECT_EQ(StageEvents("Molding"), 1);
        const auto clicks = Events("DoneClicked");
        ASSERT_EQ(clicks.size(), 1u);
        // The event carries the name of the panel whose button was pressed, not that of the
        // running stage: it says Cutting or Painting although molding has just ended.
        EXPECT_EQ(clicks[0].parameters,
                  (AnalyticsParameters{{"Plate", std::string("Plate_Test")}, {"stateName", std::string(c.stateName)}}));
    }
}

TEST_F(InGamePanelsTest, HidingATracingPanelTurnsItsDoneButtonOff)
{
    Load();
    TracingStagePanel* panel = Tracing(InGamePanelType::Cutting);
    Canvas().ShowUI(InGamePanelType::Cutting);
    // Longer than the three seconds the button waits, so it is out and can be pressed before the
    // panel is hidden.
    Game().StepSeconds(3.5f);
    Button* button = panel->DoneButton()->GetButton();
    EXPECT_TRUE(button->Interactable());
    Canvas().ShowUI(InGamePanelType::Painting);
    // Checked before any frame runs: the button must go dead within the ShowUI call itself.
    // Otherwise a tap during the hide animation could still advance the craft.
    EXPECT_FALSE(button->Interactable());
    Step();
    // The animator needs one frame to follow, unlike the interactable flag above.
    EXPECT_EQ(StateOf(*panel->DoneButton()), "Hide");
    Game().StepSeconds(0.5f);
    // The old panel stays active while its hide animation runs and is switched off at its end. By
    // then the next panel is shown as well.
    EXPECT_FALSE(panel->GameObject().ActiveSelf());
    EXPECT_TRUE(Tracing(InGamePanelType::Painting)->GameObject().ActiveSelf());
}

TEST_F(InGamePanelsTest, AFailedDoneClickReportStillEndsTheStageAndWarns)
{
    Load();
    // Makes the recorder fail on purpose, so the click report goes wrong while the rest of the
    // craft runs normally.
    analytics->failing = true;
    TracingStagePanel* panel = Tracing(InGamePanelType::Painting);
    // Called directly, without waiting for the button. As the machine is in molding, this ends
    // molding, and the default design goes on to cutting without shaping.
    panel->NextState();
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "The event call LogDoneClicked failed"));
    ASSERT_NE(Manager().StateMachine()->Current(), nullptr) << "molding ended and cutting follows";
    EXPECT_EQ(Manager().StateMachine()->Current()->StateType(), GameStateEnum::CUTTING);
}

TEST_F(InGamePanelsTest, TheUndoWithoutAnAdvertReplacesTheOneWithAfterItWasUsed)
{
    Load();
    TracingStagePanel* panel = Tracing(InGamePanelType::Cutting);
    Transform& t = panel->GameObject().GetTransform();
    // Both buttons are children of the panel and are found by name even while inactive, so the
    // references stay good across the switch.
    SceneObject& withAds = t.Find("Undo (advert)")->GameObject();
    SceneObject& plain = t.Find("Undo")->GameObject();
    EXPECT_TRUE(withAds.ActiveSelf());
    EXPECT_FALSE(plain.ActiveSelf());
    panel->SwitchUndoButtons();
    EXPECT_FALSE(withAds.ActiveSelf());
    EXPECT_TRUE(plain.ActiveSelf());
}

TEST_F(InGamePanelsTest, ShowingAPanelAgainEmptiesItsBarButKeepsItsBonuses)
{
    Load();
    BaseInGamePanel* molding = Canvas().FindPanel(InGamePanelType::Molding);
    SimpleProgressBarUI* bar = molding->ProgressBar();
    Clay()->SetEnabled(false); // keep the clay from setting the bar
    bar->SetFillAmount(0.8f);
    // The visible fill follows the amount over several frames, so the image is read only after it
    // has had time to catch up.
    Step(60);
    ASSERT_GT(bar->FillImage()->FillAmount(), 0.7f);
    // At 0.8 the bar has passed its 70 % mark and paid 5. The bonus for a full bar is still open.
    ASSERT_EQ(bar->ReceivedBonusMoney(), 5);
    // This panel is already the current one. Asking for it again still runs through a show, and
    // that is what empties the bar.
    Canvas().ShowUI(InGamePanelType::Molding);
    Game().StepSeconds(0.3f);
    EXPECT_TRUE(molding->GameObject().ActiveSelf());
    EXPECT_LT(bar->FillImage()->FillAmount(), 0.01f);
    // The money already received belongs to the bar and not to its fill, so emptying the bar must
    // not forget it.
    EXPECT_EQ(bar->ReceivedBonusMoney(), 5);
}

TEST_F(InGamePanelsTest, ACelebrationReplaysOneOfTheThreeEffectsFromTheStart)
{
    Load();
    auto* effects = FindObjectOfType<ParticleController>();
    ASSERT_NE(effects, nullptr);
    // Collects the indices of the running effects, so a check can tell one effect from none or
    // several.
    auto playing = [&] {
        std::vector<int> on;
        for (int i = 0; i < 3; ++i) {
            if (effects->Particle(i)->IsPlaying()) {
                on.push_back(i);
            }
        }
        return on;
    };
    EXPECT_TRUE(playing().empty());
    effects->PlayRandomParticle();
    const std::vector<int> first = playing();
    // Also guards the first[0] below, which would be out of range if nothing played.
    ASSERT_EQ(first.size(), 1u);
    Step(20);
    EXPECT_GT(effects->Particle(first[0])->ParticleCount(), 0);
    std::set<int> seen{first[0]};
    // With the first call this makes 31 draws. If the three effects are equally likely, one of
    // them stays unseen in about 1 of 100,000 runs.
    for (int i = 0; i < 30; ++i) {
        effects->PlayRandomParticle();
        for (int j : playing()) {
            seen.insert(j);
        }
        Step(100);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(InGamePanelsTest, TheCircleBarMakesItsCirclesOneAfterAnotherAndFillsItsBar)
{
    Load();
    // A bar on the shown molding panel, driven by circles whose machine reacts to the empty trigger.
    SimpleProgressBarUI* bar = Canvas().FindPanel(InGamePanelType::Molding)->ProgressBar();
    // The clay would go on writing its own progress to the same bar and spoil the fill expected at
    // the end.
    Clay()->SetEnabled(false);
    auto machine = std::make_shared<AnimatorController>();
    machine->parameters = {{std::string(ProgressBarFiller::ACTIVATE_TRIGGER), AnimatorParameterType::Trigger}};
    machine->states = {{"Waiting", nullptr}, {"Reached", nullptr}};
    machine->transitions = {{"Waiting", "Reached", {{AnimatorConditionMode::If, ""}}}};
    // The builder holds the machine by shared pointer, so every circle made from the template uses
    // the same machine, and it lives as long as the template does.
    Resources::RegisterTemplate("Test/Circle", [machine](SceneObject& root) { root.AddComponent<Animator>(machine); });
    auto* filler = GetEngine().CreateObject("Circles", &bar->GameObject().GetTransform())->AddComponent<ProgressBarFiller>();
    filler->SetCircleTemplate(Resources::LoadTemplate("Test/Circle"));
    filler->SetProgressBar(bar);
    Step();
    filler->Create(3);
    // The first circle is there at once and the others follow over the next frames, so code that
    // needs them all has to wait.
    EXPECT_EQ(filler->CircleCount(), 1);
    Game().StepSeconds(0.2f);
    EXPECT_EQ(filler->CircleCount(), 3);
    EXPECT_EQ(filler->Circle(0)->ParentObject(), &filler->GameObject());
    filler->Create(4);
    Game().StepSeconds(0.3f);
    EXPECT_EQ(filler->CircleCount(), 4);
    // Creating four after three leaves four children, not seven. The count of children is checked
    // besides CircleCount, since old circles could be forgotten by the filler and still hang in
    // the scene.
    EXPECT_EQ(filler->GameObject().GetTransform().ChildCount(), 4) << "the old circles are gone";
    filler->SetCircles(2);
    // Two of four circles make 2 / 4 = 0.5. This is the amount set on the bar, so it can be read
    // without waiting for the image.
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.5f);
    // The trigger takes effect when the animators next update, so the states are read one frame
    // later.
    Step();
    // The number given to SetCircles is also the zero-based index of the circle that lights up:
    // circle 2 reacts, while circle 1 before it stays waiting.
    EXPECT_TRUE(filler->Circle(2)->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Reached"));
    EXPECT_TRUE(filler->Circle(1)->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Waiting"));
}

} // namespace
} // namespace voralind::testing
