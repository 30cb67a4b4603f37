// Animator: the state machine's parameters, transitions, state info and tracks.
// Ideas for future tests: transitions out of looping states by exit time; negative speeds.
#include "platform/Animation.h"
#include "platform/Core.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/support/GameTest.h"

namespace voralind::testing {
namespace {

// Drives an Animator one frame at a time and checks which state it is in, how its parameters are
// used up and what its tracks write to the scene. Clip and Machine build a small controller in
// code; the fixture puts it on an object in an empty scene, and the tests set parameters, Step the
// game and read the state info back. Some tests swap in a controller of their own with
// SetController. The controller tests at the end need no scene: they parse JSON and check either
// the result or the logged error.
AnimationClipPtr Clip(std::string name, float length, std::vector<AnimationTrack> tracks = {}, bool loop = false)
{
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    clip->tracks = std::move(tracks);
    return clip;
}

// Idle --go--> Flash (0.1 s) --exit--> Idle; Idle --open--> Open; Open --!open--> Idle.
AnimatorControllerPtr Machine()
{
    // Transitions refer to states and parameters by name, so a rename here must be made in every
    // list and in the tests. The order of the states matters too: Idle comes first and is where
    // the machine starts, and StateSpeedShortensItsLength reaches Open as states[2].
    auto c = std::make_shared<AnimatorController>();
    c->name = "test";
    c->parameters = {{"go", AnimatorParameterType::Trigger}, {"open", AnimatorParameterType::Bool}};
    c->states = {{"Idle", Clip("idle", 1.0f, {}, true)}, {"Flash", Clip("flash", 0.1f)}, {"Open", Clip("open", 0.5f)}};
    c->transitions = {
        {"Idle", "Flash", {{AnimatorConditionMode::If, "go"}}},
        {"Flash", "Idle", {}, true, 1.0f},
        {"Idle", "Open", {{AnimatorConditionMode::If, "open"}}},
        {"Open", "Idle", {{AnimatorConditionMode::IfNot, "open"}}},
    };
    return c;
}

// Gives each test a fresh scene with one animated object running Machine(). Both pointers are
// plain observers of things the scene holds, and are set anew in SetUp.
class AnimatorTest : public GameTest {
protected:
    // The base set-up has to come first, as the scene is loaded into the engine it prepares, and
    // the object is then created in that scene.
    void SetUp() override
    {
        GameTest::SetUp();
        LoadScene([](Engine&) {});
        object = SceneObject::Create("animated");
        animator = object->AddComponent<Animator>(Machine());
    }
    std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
    // Frames (up to max) until the state is name; -1 if it never is.
    int FramesUntil(const std::string& name, int max = 120)
    {
        // Steps before it looks, so 1 means the very next frame and a state that is already
        // current is not reported as 0. The animator is left in the frame where the name matched,
        // which lets a test go on from there.
        for (int i = 1; i <= max; ++i) {
            Step();
            if (State() == name) {
                return i;
            }
        }
        return -1;
    }

    SceneObject* object = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultState)
{
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(animator->ClipCount(), 3);
}

// Setting a trigger is not counted: two calls before the transition leave one set flag, and taking
// the transition clears it.
TEST_F(AnimatorTest, TriggerSetTwiceBeforeItsTransitionFiresOnce)
{
    animator->SetTrigger("go");
    animator->SetTrigger("go");
    int entries = 0;
    std::string last = State();
    // One second is ample for a second entry to show up, since Flash lasts only 6 frames before it
    // returns to Idle, where a trigger still set would fire again.
    for (int i = 0; i < 60; ++i) {
        Step();
        // Counts the change into Flash, not the frames spent there; without the comparison with
        // last, one visit would count several times.
        if (State() == "Flash" && last != "Flash") {
            ++entries;
        }
        last = State();
    }
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(State(), "Idle");
    EXPECT_FALSE(animator->IsTriggerSet("go"));
}

TEST_F(AnimatorTest, TriggerWaitsUntilAStateCanUseIt)
{
    animator->SetBool("open", true);
    Step();
    ASSERT_EQ(State(), "Open");
    animator->SetTrigger("go"); // Open has no transition on it: it stays set
    Step(5);
    EXPECT_TRUE(animator->IsTriggerSet("go"));
    animator->SetBool("open", false);
    // Two frames, because one frame takes one transition here: Open to Idle in the first, Idle to
    // Flash in the second.
    EXPECT_EQ(FramesUntil("Flash"), 2); // back to Idle, then the waiting trigger fires
}

TEST_F(AnimatorTest, ResetTriggerCancelsIt)
{
    animator->SetTrigger("go");
    animator->ResetTrigger("go");
    EXPECT_EQ(FramesUntil("Flash", 30), -1);
}

TEST_F(AnimatorTest, BooleanTransitionsBothWays)
{
    animator->SetBool("open", true);
    EXPECT_TRUE(animator->GetBool("open"));
    EXPECT_EQ(FramesUntil("Open"), 1);
    // 60 frames are 1 s, twice the length of Open. Its only way out is a condition without exit
    // time, so reaching the end of the clip does not end the state.
    Step(60);
    EXPECT_EQ(State(), "Open");
    animator->SetBool("open", false);
    EXPECT_EQ(FramesUntil("Idle"), 1);
}

TEST_F(AnimatorTest, ExitTimeLeavesAfterTheStatesLength)
{
    animator->SetTrigger("go");
    Step();
    ASSERT_EQ(State(), "Flash");
    // 0.1 s at 1/60 s a frame: still flashing for 5 frames, back on the 6th.
    Step(5);
    EXPECT_EQ(State(), "Flash");
    Step();
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, StateInfoGivesLengthAndNormalisedTime)
{
    animator->SetBool("open", true); // else Open leaves at once
    animator->Play("Open");
    Step(15); // 0.25 s of 0.5 s
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Open"));
    EXPECT_NEAR(info.length, 0.5f, 1e-6f);
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-3f);
    // 15 + 30 = 45 frames are 0.75 s, and 0.75 / 0.5 = 1.5.
    Step(30);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-3f); // keeps growing past 1
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).name, ""); // only layer 0
}

TEST_F(AnimatorTest, StateSpeedShortensItsLength)
{
    // The speed is changed on a copy before the animator gets it. The copy has its own list of
    // states, while the clips are still shared through their pointers.
    auto c = std::make_shared<AnimatorController>(*Machine());
    c->states[2].speed = 2.0f;
    animator->SetController(c);
    animator->Play("Open");
    // The length reported is clip length over speed: 0.5 / 2 = 0.25 s.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).length, 0.25f, 1e-6f);
}

TEST_F(AnimatorTest, PlayJumpsIntoAStateAtANormalisedTime)
{
    animator->Play("Open", 0, 0.5f);
    EXPECT_EQ(State(), "Open");
    // Read without a Step in between: Play takes effect at once, and its last argument is a
    // fraction of the state, here 0.25 s into 0.5 s.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-6f);
    // An unknown state name costs a warning only; the current state stays as it was.
    animator->Play("Missing");
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Missing"));
    EXPECT_EQ(State(), "Open");
}

TEST_F(AnimatorTest, UnknownParametersWarnAndChangeNothing)
{
    animator->SetTrigger("nope");
    animator->SetBool("nope", true);
    // One warning for each of the two calls above. The count is taken before GetBool is asked
    // about the same name, so nothing that call might log can disturb it.
    EXPECT_EQ(_log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Parameter 'nope' does not exist"));
    EXPECT_FALSE(animator->GetBool("nope"));
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsAndReenablingStartsAnew)
{
    animator->SetBool("open", true);
    Step();
    ASSERT_EQ(State(), "Open");
    animator->SetEnabled(false);
    const float before = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    Step(10);
    // Compared exactly, since a disabled animator must not advance by even one frame.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    animator->SetEnabled(true);
    // Without SetKeepStateOnDisable, enabling resets both halves of the machine: the state goes
    // back to Idle and the parameters to their defaults. Were only the state reset, "open" would
    // still be true and lead straight back to Open.
    EXPECT_EQ(State(), "Idle");
    EXPECT_FALSE(animator->GetBool("open"));
}

TEST_F(AnimatorTest, KeepStateOnDisableResumesWhereItWas)
{
    animator->SetKeepStateOnDisable(true);
    animator->SetBool("open", true);
    Step();
    // Deactivating the object counts as disabling the animator, so the flag has to be set before
    // this line to have an effect.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(State(), "Open");
    EXPECT_TRUE(animator->GetBool("open"));
}

// Each property a track can animate, sampled half-way through a 1 s clip.
TEST_F(AnimatorTest, TracksAnimateEveryProperty)
{
    // Track paths are relative to the animator's object and join names with slashes, so these
    // names and parents must match the paths below, such as "Child/Blinker".
    SceneObject* child = SceneObject::Create("Child", &object->GetTransform());
    Image* image = child->AddComponent<Image>();
    CanvasGroup* group = child->AddComponent<CanvasGroup>();
    SceneObject* sprite = SceneObject::Create("Sprite", &object->GetTransform());
    SpriteRenderer* spriteRenderer = sprite->AddComponent<SpriteRenderer>();
    SceneObject* blinker = SceneObject::Create("Blinker", &child->GetTransform());

    const std::vector<AnimationTrack> tracks = {
        AnimationTrack::Vector("Child", AnimatedProperty::LocalPosition, {{0.0f, Vector3(0)}, {1.0f, Vector3(10, 20, 0)}}),
        AnimationTrack::Vector("Child", AnimatedProperty::LocalScale, {{0.0f, Vector3(1)}, {1.0f, Vector3(3)}}),
        AnimationTrack::Vector("Child", AnimatedProperty::LocalEulerAngles, {{0.0f, Vector3(0)}, {1.0f, Vector3(0, 0, 90)}}),
        AnimationTrack::Colors("Child", {{0.0f, Color{1, 0, 0, 1}}, {1.0f, Color{0, 0, 1, 1}}}),
        AnimationTrack::Float("Sprite", AnimatedProperty::Alpha, {{0.0f, 1.0f}, {1.0f, 0.0f}}),
        AnimationTrack::Float("Child", AnimatedProperty::CanvasGroupAlpha, {{0.0f, 0.0f}, {1.0f, 1.0f}}),
        AnimationTrack::Activation("Child/Blinker", {{0.0f, true}, {0.4f, false}}),
        AnimationTrack::Float("Nobody", AnimatedProperty::Alpha, {{0.0f, 1.0f}}), // missing targets are skipped
    };
    auto c = std::make_shared<AnimatorController>();
    // A single state with no transitions: nothing can leave Move, so the times below depend on the
    // clip alone.
    c->states = {{"Move", Clip("move", 1.0f, tracks)}};
    animator->SetController(c);
    // 30 frames are 0.5 s, half of the clip. Scale goes from 1 to 3 and so stands at 2, the angle
    // at 45 of 90 degrees, and red and blue have each gone half their way.
    Step(30);

    const Transform& t = child->GetTransform();
    EXPECT_NEAR(t.LocalPosition().x, 5.0f, 0.2f);
    EXPECT_NEAR(t.LocalPosition().y, 10.0f, 0.4f);
    EXPECT_NEAR(t.LocalScale().x, 2.0f, 0.05f);
    EXPECT_NEAR(t.LocalEulerAngles().z, 45.0f, 2.0f);
    EXPECT_NEAR(image->Color().r, 0.5f, 0.02f);
    EXPECT_NEAR(image->Color().b, 0.5f, 0.02f);
    EXPECT_NEAR(spriteRenderer->Color().a, 0.5f, 0.02f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.02f);
    // Activation is a step, not a blend: the key at 0.4 s has passed by 0.5 s, so the object is
    // off.
    EXPECT_FALSE(blinker->ActiveSelf());
    // Non-looping: the clip holds its last frame.
    Step(60);
    // 90 frames are 1.5 s, past the 1 s clip. A clip that looped would be half-way again, with a
    // scale near 2.
    EXPECT_NEAR(t.LocalScale().x, 3.0f, 1e-5f);
    EXPECT_NEAR(group->Alpha(), 1.0f, 1e-5f);
}

TEST_F(AnimatorTest, ClipCountCountsSharedClipsOnce)
{
    auto shared = Clip("shared", 1.0f);
    auto c = std::make_shared<AnimatorController>();
    c->states = {{"A", shared}, {"B", shared}, {"C", Clip("other", 1.0f)}, {"Empty", nullptr}};
    animator->SetController(c);
    // Four states, but A and B point to the same clip and Empty has none, which leaves two
    // different clips.
    EXPECT_EQ(animator->ClipCount(), 2);
}

TEST_F(AnimatorTest, EmptyStateLastsOneSecond)
{
    auto c = std::make_shared<AnimatorController>();
    c->states = {{"Empty", nullptr}};
    animator->SetController(c);
    // A state without a clip still needs a length above zero, as normalised time is measured
    // against it.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).length, 1.0f, 1e-6f);
}

TEST(AnimatorControllerTest, LoadsFromJson)
{
    const auto c = AnimatorController::FromJson(R"({
        "name": "Panel", "defaultState": "Idle",
        "parameters": [{"name": "_Show", "type": "Trigger"}, {"name": "big", "type": "Bool", "defaultBool": true}],
        "states": [
            {"name": "Idle"},
            {"name": "Show", "speed": 2,
             "clip": {"name": "show", "length": 0.5, "tracks": [
                 {"path": "", "property": "LocalScale", "keys": [[0, [0, 0, 0]], [0.5, [1, 1, 1]]]},
                 {"path": "Title", "property": "Active", "keys": [[0, false], [0.25, true]]}]}}],
        "transitions": [{"from": "", "to": "Show", "conditions": [{"mode": "If", "parameter": "_Show"}]}]
    })");
    // Stops the test here if parsing failed, because the lines below go through the pointer.
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->states.size(), 2u);
    // Idle names no clip, so only the one in Show counts.
    EXPECT_EQ(c->ClipCount(), 1);
    // Speed counts for loaded states as well: 0.5 / 2 = 0.25 s.
    EXPECT_EQ(c->states[1].Length(), 0.25f);
    ASSERT_EQ(c->states[1].clip->tracks.size(), 2u);
    // A vector property is split into one curve each for x, y and z.
    EXPECT_EQ(c->states[1].clip->tracks[0].curves.size(), 3u);
    EXPECT_TRUE(c->FindParameter("big")->defaultBool);
    EXPECT_EQ(c->transitions[0].to, "Show");
}

TEST(AnimatorControllerTest, BadJsonIsLoggedAndGivesNothing)
{
    struct Case {
        const char* json;
        const char* logged;
    };
    // Each text but the first is valid JSON with a single thing wrong, so that the message
    // expected is the one it runs into. The transition to the missing state has an exit time for
    // that reason; without one it would also lack any way to fire.
    const Case cases[] = {
        {"{not json", "Could not read animator controller"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "B", "hasExitTime": true}]})", "missing state 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": "x"}]}]})",
         "missing parameter 'x'"},
        {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "Size", "keys": [[0, 1]]}]}}]})",
         "unknown property"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})", "neither conditions nor an exit time"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message from an earlier one cannot satisfy the check.
        LogCapture log;
        EXPECT_EQ(AnimatorController::FromJson(c.json), nullptr) << c.json;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.json;
    }
}

} // namespace
} // namespace voralind::testing
