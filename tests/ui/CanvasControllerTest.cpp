// CanvasController and BaseCanvasPanel: switching panels with hide animations.
// Ideas for future tests: a controller destroyed while a hide runs; panels under an
// inactive parent (the hide routine cannot start there).
#include "platform/Animation.h"
#include "platform/Core.h"
#include "tests/support/GameTest.h"
#include "ui/CanvasController.h"
#include "ui/InGamePanelType.h"

#include <functional>
#include <string>
#include <vector>

namespace voralind::testing {
namespace {

class TestCanvasController;

// A panel that writes what happens to it into a shared journal.
class TestPanel : public BaseCanvasPanel<InGamePanelType> {
public:
    TestPanel(InGamePanelType type, std::vector<std::string>* journal) : _journal(journal) { SetPanelType(type); }
    int shows = 0;

    // The return type is qualified because this method's own name hides the class template inside
    // the class. The body stands below TestCanvasController, since looking up that component needs
    // the complete type.
    voralind::CanvasController<InGamePanelType>* CanvasController() override;
    void Show() override
    {
        // The count and the journal entry are made before the base call, so anything the base
        // triggers is journalled after "show".
        ++shows;
        _journal->push_back("show " + EnumName(PanelType()));
        BaseCanvasPanel::Show();
    }

protected:
    // These two entries mark when the panel's object really becomes active or inactive, which lets
    // a test check the order of activation and Show, not just the end state.
    void OnEnable() override { _journal->push_back("enable " + EnumName(PanelType())); }
    void OnDisable() override { _journal->push_back("disable " + EnumName(PanelType())); }

private:
    std::vector<std::string>* _journal;
};

class TestCanvasController : public CanvasController<InGamePanelType> {
public:
    std::vector<Ref<TestPanel>> panels;
    // The pointers come out in the order the panels were built, and the test for a duplicated type
    // relies on that order to know which panel is the first.
    std::vector<BaseCanvasPanel<InGamePanelType>*> Panels() const override
    {
        std::vector<BaseCanvasPanel<InGamePanelType>*> out;
        for (const Ref<TestPanel>& p : panels) {
            out.push_back(p.Get());
        }
        return out;
    }
};

voralind::CanvasController<InGamePanelType>* TestPanel::CanvasController()
{
    return GetComponentInParent<TestCanvasController>(true);
}

// Runs queued calls in its Update, as the game's own code calls the controller.
class Caller : public Component {
public:
    std::vector<std::function<void()>> pending;

protected:
    void Update() override
    {
        // The queue is emptied before any call runs, so a call that queues another one adds it for
        // the next frame instead of changing the vector being looped over. The clear is needed
        // because a moved-from vector has no guaranteed content.
        auto calls = std::move(pending);
        pending.clear();
        for (auto& call : calls) {
            call();
        }
    }
};

// Show and hide states entered by the panel triggers; the hide lasts hideSeconds.
AnimatorControllerPtr PanelMachine(float hideSeconds)
{
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"_Show", AnimatorParameterType::Trigger}, {"_Hide", AnimatorParameterType::Trigger}};
    auto show = std::make_shared<AnimationClip>();
    show->name = "show";
    show->length = 0.25f;
    auto hide = std::make_shared<AnimationClip>();
    hide->name = "hide";
    hide->length = hideSeconds;
    c->states = {{"Idle", nullptr}, {"Shown", show}, {"Hidden", hide}};
    // Neither transition names a source state, so one machine serves every path the tests take:
    // Idle to Shown, Shown to Hidden, and Hidden back to Shown when a panel is replayed.
    c->transitions = {{"", "Shown", {{AnimatorConditionMode::If, "_Show"}}},
                      {"", "Hidden", {{AnimatorConditionMode::If, "_Hide"}}}};
    return c;
}

class CanvasControllerTest : public GameTest {
protected:
    // A canvas with one panel per type given; panels start inactive, as authored.
    void Build(const std::vector<InGamePanelType>& types, float hideSeconds = 0.5f, bool withAnimators = true)
    {
        LoadScene([&](Engine& engine) {
            SceneObject* canvas = engine.CreateObject("Canvas");
            // The canvas stays inactive while it is built, so the controller does not start until
            // Activate. A test can still change the start type or call the controller early in
            // between.
            canvas->SetActive(false);
            controller = canvas->AddComponent<TestCanvasController>();
            // The first type listed becomes the start panel, so types must not be empty.
            controller->SetStartPanelType(types.front());
            for (InGamePanelType type : types) {
                SceneObject* o = engine.CreateObject("Panel " + EnumName(type), &canvas->GetTransform());
                // The panel's own flag is cleared as well as the canvas's. IsShown reads that
                // flag, and a panel left active would wake together with the canvas and add an
                // "enable" entry no request had caused.
                o->SetActive(false);
                TestPanel* panel = o->AddComponent<TestPanel>(type, &journal);
                // Without animators hideSeconds has no effect, because the length exists only in
                // the state machine's hide clip.
                if (withAnimators) {
                    o->AddComponent<Animator>(PanelMachine(hideSeconds));
                }
                controller->panels.emplace_back(panel);
                // This list keeps every panel in build order, duplicates included, so a test can
                // reach a second panel of a type that PanelOf would never return.
                panelsByType.push_back(panel);
            }
            caller = engine.CreateObject("Caller")->AddComponent<Caller>();
        });
    }
    void Activate()
    {
        controller->GameObject().SetActive(true);
        Step(); // Start shows the start panel
    }
    // Calls from inside the next frame's Update, then steps that frame.
    void Call(std::function<void()> call)
    {
        // The request runs inside the frame that is stepped here, so on return one frame has
        // already passed and a hide it started is under way.
        caller->pending.push_back(std::move(call));
        Step();
    }
    // Returns the first panel built with the type, or null for a type that was not passed to
    // Build. IsShown does not check for null, so it may only be asked about types that were built.
    TestPanel* PanelOf(InGamePanelType type)
    {
        for (TestPanel* p : panelsByType) {
            if (p->PanelType() == type) {
                return p;
            }
        }
        return nullptr;
    }
    // Reads the panel's own flag, not whether its parents are active too.
    bool IsShown(InGamePanelType type) { return PanelOf(type)->GameObject().ActiveSelf(); }
    // The journal's "show" entries only.
    std::vector<std::string> Shows() const
    {
        std::vector<std::string> out;
        for (const std::string& e : journal) {
            // Searching backwards from position 0 can only match at the very start, so this is a
            // prefix test. "show Molding" passes, while "enable Molding" does not.
            if (e.rfind("show ", 0) == 0) {
                out.push_back(e);
            }
        }
        return out;
    }

    TestCanvasController* controller = nullptr;
    Caller* caller = nullptr;
    std::vector<TestPanel*> panelsByType;
    std::vector<std::string> journal;
};

TEST_F(CanvasControllerTest, FirstShowIsImmediate)
{
    Build({InGamePanelType::Molding, InGamePanelType::Cutting});
    controller->GameObject().SetActive(true);
    // Activating the canvas alone shows nothing; the start panel appears in the step that follows.
    EXPECT_FALSE(IsShown(InGamePanelType::Molding));
    Step();
    EXPECT_TRUE(IsShown(InGamePanelType::Molding));
    EXPECT_EQ(journal, (std::vector<std::string>{"enable Molding", "show Molding"}));
    EXPECT_EQ(controller->Current(), PanelOf(InGamePanelType::Molding));
    EXPECT_TRUE(controller->IsStarted());
    // The animator state is read one frame after the show, once the machine has had a frame to act
    // on its trigger.
    Step();
    EXPECT_TRUE(PanelOf(InGamePanelType::Molding)->AnimatorPanel()->GetCurrentAnimatorStateInfo(0).IsName("Shown"));
}

TEST_F(CanvasControllerTest, StartPanelCanBeChangedBeforeActivation)
{
    Build({InGamePanelType::Molding, InGamePanelType::Cutting});
    // Build has already set Molding as the start type, so this replaces it while the controller is
    // still inactive.
    controller->SetStartPanelType(InGamePanelType::Cutting);
    Activate();
    EXPECT_TRUE(IsShown(InGamePanelType::Cutting));
    EXPECT_FALSE(IsShown(InGamePanelType::Molding));
}

TEST_F(CanvasControllerTest, SwitchHidesTheOldPanelBeforeShowingTheNew)
{
    Build({InGamePanelType::Molding, InGamePanelType::Cutting});
    Activate();
    Call([&] { controller->ShowUI(InGamePanelType::Cutting); });
    // Current names the requested panel at once, although the old one is still on screen and the
    // new one is inactive. It tells which panel was asked for, not which is visible.
    EXPECT_EQ(controller->Current(), PanelOf(InGamePanelType::Cutting));
    EXPECT_TRUE(IsShown(InGamePanelType::Molding)); // still hiding
    EXPECT_FALSE(IsShown(InGamePanelType::Cutting));
    EXPECT_TRUE(PanelOf(InGamePanelType::Molding)->AnimatorPanel()->GetCurrentAnimatorStateInfo(0).IsName("Hidden"));
    // The default hide lasts 0.5 s, so 0.6 s covers it with a few frames to spare.
    Game().StepSeconds(0.6f);
    EXPECT_FALSE(IsShown(InGamePanelType::Molding));
    EXPECT_TRUE(IsShown(InGamePanelType::Cutting));
    // The order matters here: Molding is disabled before Cutting is enabled, so the two are never
    // active together.
    EXPECT_EQ(journal, (std::vector<std::string>{"enable Molding", "show Molding", "disable Molding", "enable Cutting",
                                                 "show Cutting"}));
}

// The hide waits the length of the state the machine entered on "_Hide".
class CanvasControllerHideTest : public CanvasControllerTest, public ::testing::WithParamInterface<float> {};

TEST_P(CanvasControllerHideTest, HideWaitsTheCurrentStatesLength)
{
    const float hideSeconds = GetParam();
    Build({InGamePanelType::Molding, InGamePanelType::Cutting}, hideSeconds);
    Activate();
    Call([&] { controller->ShowUI(InGamePanelType::Cutting); });
    // Within a frame or two of the length the panel is still hiding...
    Game().StepSeconds(hideSeconds - 2.0f / 60.0f);
    // For a 0.2 s hide, the first check falls about 0.167 s after the request's frame and the
    // second about 0.233 s after it. A wait of fixed length could not pass for all three parameter
    // values.
    EXPECT_TRUE(IsShown(InGamePanelType::Molding));
    EXPECT_FALSE(IsShown(InGamePanelType::Cutting));
    // ...and just after it, the switch is done.
    Game().StepSeconds(4.0f / 60.0f);
    EXPECT_FALSE(IsShown(InGamePanelType::Molding));
    EXPECT_TRUE(IsShown(InGamePanelType::Cutting));
}

INSTANTIATE_TEST_SUITE_P(HideLengths, CanvasControllerHideTest, ::testing::Values(0.2f, 0.5f, 1.0f));

TEST_F(CanvasControllerTest, PanelWithoutStateMachineHidesAfterATenthOfASecond)
{
    Build({InGamePanelType::Molding, InGamePanelType::Cutting}, 0.5f, false);
    Activate();
    Call([&] { controller->ShowUI(InGamePanelType::Cutting); });
    // The checks bracket the 0.1 s wait: about 0.067 s after the request's frame the panel is
    // still there, and at about 0.117 s it is gone.
    Game().StepSeconds(0.1f - 2.0f / 60.0f);
    EXPECT_TRUE(IsShown(InGamePanelType::Molding));
    Game().StepSeconds(3.0f / 60.0f);
    EXPECT_FALSE(IsShown(InGamePanelType::Molding));
    EXPECT_TRUE(IsShown(InGamePanelType::Cutting));
}

TEST_F(CanvasControllerTest, ShowingTheCurrentTypeReplaysIt)
{
    Build({InGamePanelType::Molding, InGamePanelType::Cutting});
    Activate();
    TestPanel* molding = PanelOf(InGamePanelType::Molding);
    // Dropping the entries of the first show leaves only those of the replay to compare.
    journal.clear();
    Call([&] { controller->ShowUI(InGamePanelType::Molding); });
    EXPECT_TRUE(molding->AnimatorPanel()->GetCurrentAnimatorStateInfo(0).IsName("Hidden"));
    Game().StepSeconds(0.6f);
    // Hidden, deactivated, reactivated and shown again, so the panel refreshes its content.
    EXPECT_EQ(journal, (std::vector<std::string>{"disable Molding", "enable Molding", "show Molding"}));
    EXPECT_TRUE(molding->GameObject().ActiveSelf());
    EXPECT_EQ(controller->Current(), molding);
    EXPECT_TRUE(molding->AnimatorPanel()->GetCurrentAnimatorStateInfo(0).IsName("Shown"));
}

TEST_F(CanvasControllerTest, TwoQuickRequestsEndOnTheLast)
{
    Build({InGamePanelType::Molding, InGamePanelType::Cutting, InGamePanelType::Painting});
    Activate();
    // Both requests run in the same Update, so the second arrives before the first one's hide has
    // had any time to advance.
    Call([&] {
        controller->ShowUI(InGamePanelType::Cutting);
        controller->ShowUI(InGamePanelType::Painting);
    });
    // The second request hides the first one's panel, activating it to run the hide.
    EXPECT_TRUE(IsShown(InGamePanelType::Cutting));
    EXPECT_EQ(controller->Current(), PanelOf(InGamePanelType::Painting));
    Game().StepSeconds(1.0f);
    EXPECT_FALSE(IsShown(InGamePanelType::Molding));
    EXPECT_FALSE(IsShown(InGamePanelType::Cutting));
    EXPECT_TRUE(IsShown(InGamePanelType::Painting));
    // Cutting was activated only to play its hide, so it must never receive a Show. For Painting
    // the bounds accept one or two shows, as long as it ends up visible.
    EXPECT_EQ(PanelOf(InGamePanelType::Cutting)->shows, 0);
    EXPECT_GE(PanelOf(InGamePanelType::Painting)->shows, 1);
    EXPECT_LE(PanelOf(InGamePanelType::Painting)->shows, 2);
}

TEST_F(CanvasControllerTest, HideWithoutShowDeactivatesButKeepsCurrent)
{
    Build({InGamePanelType::Molding, InGamePanelType::Cutting});
    Activate();
    Call([&] { controller->HideCurrent(false); });
    Game().StepSeconds(0.6f);
    EXPECT_FALSE(IsShown(InGamePanelType::Molding));
    // Passing false ends the hide with deactivation alone. Current therefore still points at a
    // panel that is now inactive, so a non-null Current does not mean something is visible.
    EXPECT_EQ(controller->Current(), PanelOf(InGamePanelType::Molding));
    EXPECT_EQ(PanelOf(InGamePanelType::Molding)->shows, 1);
    // A later request hides it again (activating it first), then shows the new one.
    Call([&] { controller->ShowUI(InGamePanelType::Cutting); });
    EXPECT_TRUE(IsShown(InGamePanelType::Molding));
    Game().StepSeconds(0.6f);
    EXPECT_FALSE(IsShown(InGamePanelType::Molding));
    EXPECT_TRUE(IsShown(InGamePanelType::Cutting));
}

TEST_F(CanvasControllerTest, HideWithNothingCurrentDoesNothing)
{
    Build({InGamePanelType::Molding});
    // Both values of the flag are tried before the canvas is activated, when no panel has been
    // shown yet.
    controller->HideCurrent(true);
    controller->HideCurrent(false);
    Step(10);
    EXPECT_EQ(controller->Current(), nullptr);
    EXPECT_FALSE(IsShown(InGamePanelType::Molding));
    EXPECT_TRUE(Shows().empty());
}

TEST_F(CanvasControllerTest, MissingTypeLogsItsNameAndShowsNothing)
{
    Build({InGamePanelType::Molding, InGamePanelType::Cutting});
    Activate();
    Call([&] { controller->ShowUI(InGamePanelType::Bake); });
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Could not find type Bake"));
    // Current becomes null at once, even though Molding is still playing its hide. That is why the
    // next valid request counts as a first show.
    EXPECT_EQ(controller->Current(), nullptr);
    Game().StepSeconds(0.6f);
    // The old panel still hides; nothing takes its place.
    EXPECT_FALSE(IsShown(InGamePanelType::Molding));
    EXPECT_FALSE(IsShown(InGamePanelType::Cutting));
    EXPECT_EQ(Shows(), (std::vector<std::string>{"show Molding"}));
}

TEST_F(CanvasControllerTest, MissingStartTypeLeavesTheControllerUnstarted)
{
    Build({InGamePanelType::Molding});
    controller->SetStartPanelType(InGamePanelType::Finish);
    Activate();
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Could not find type Finish"));
    EXPECT_FALSE(controller->IsStarted());
    // The next valid request is then the first show, and immediate.
    Call([&] { controller->ShowUI(InGamePanelType::Molding); });
    EXPECT_TRUE(IsShown(InGamePanelType::Molding));
}

TEST_F(CanvasControllerTest, RequestAfterAMissingTypeIsShownAtOnce)
{
    Build({InGamePanelType::Molding, InGamePanelType::Cutting});
    Activate();
    Call([&] { controller->ShowUI(InGamePanelType::Bake); });
    // The old panel's hide is allowed to finish first, so the next request meets a controller with
    // nothing on screen and nothing current.
    Game().StepSeconds(0.6f);
    Call([&] { controller->ShowUI(InGamePanelType::Cutting); });
    EXPECT_TRUE(IsShown(InGamePanelType::Cutting));
    EXPECT_EQ(PanelOf(InGamePanelType::Cutting)->shows, 1);
}

TEST_F(CanvasControllerTest, FirstPanelOfADuplicatedTypeWinsAndAuthoringCheckReportsIt)
{
    Build({InGamePanelType::Molding, InGamePanelType::Cutting, InGamePanelType::Molding});
    Activate();
    // The panels are addressed by index because PanelOf(Molding) would return the first one in
    // both checks.
    EXPECT_EQ(controller->Current(), panelsByType[0]);
    EXPECT_FALSE(panelsByType[2]->GameObject().ActiveSelf());
    // Clearing the log makes the count below cover only what ValidatePanels reports: one error for
    // the one extra Molding panel.
    _log.Clear();
    controller->ValidatePanels();
    EXPECT_EQ(_log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Duplicate panel"));
}

TEST_F(CanvasControllerTest, PanelFindsItsController)
{
    Build({InGamePanelType::Molding});
    Activate();
    EXPECT_EQ(PanelOf(InGamePanelType::Molding)->CanvasController(), controller);
}

} // namespace
} // namespace voralind::testing
