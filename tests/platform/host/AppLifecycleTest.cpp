// The phone's lifecycle on the headless engine: the application events a phone's SDL
// sends, handled as the window host handles them.
#include "platform/core/Component.h"
#include "platform/host/AppLifecycle.h"
#include "platform/input/Input.h"
#include "tests/support/GameTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace voralind::testing {
namespace {

// Writes down what a component hears: pauses, frames and the primary touch's phase.
class Listener : public Component {
public:
    // Kept in the order heard, so a test compares the whole sequence and catches repeats as well
    // as gaps.
    std::vector<std::string> heard;
    int updates = 0;

protected:
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void Update() override
    {
        ++updates;
        const InputState& input = GetEngine().Input();
        // Read in Update, so a cancelled touch is noted only if a running frame shows it in that
        // phase.
        if (input.TouchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Canceled) {
            heard.push_back("touch cancelled");
        }
    }
};

class AppLifecycleTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        LoadScene([this](Engine& engine) { listener = engine.CreateObject("Listener")->AddComponent<Listener>(); });
        // One frame runs before any event is sent, so tests that count updates compare with a
        // reading of their own, not with zero.
        Step();
    }
    // True means the game carries on. Terminating answers false, so its test calls HandleAppEvent
    // directly.
    void Send(AppEvent event) { EXPECT_TRUE(HandleAppEvent(GetEngine(), event)); }

    Listener* listener = nullptr;
};

TEST_F(AppLifecycleTest, TheBackgroundPausesOnceAndTheForegroundResumesOnce)
{
    // A phone sends "will" and "did" for each way; the game hears one pause and one resume.
    Send(AppEvent::WillEnterBackground);
    Send(AppEvent::DidEnterBackground);
    EXPECT_TRUE(GetEngine().IsInBackground());
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"pause"}));
    Send(AppEvent::WillEnterForeground);
    EXPECT_TRUE(GetEngine().IsInBackground()) << "back only once it is on screen";
    Send(AppEvent::DidEnterForeground);
    // The repeat finds the game already in front and must not be heard as a second resume.
    Send(AppEvent::DidEnterForeground);
    EXPECT_FALSE(GetEngine().IsInBackground());
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_TRUE(_log.Contains(LogLevel::Message, "Sent to the background"));
}

TEST_F(AppLifecycleTest, NoFrameRunsAndNoGameTimePassesInTheBackground)
{
    // Baselines taken before leaving. The time can be compared exactly afterwards, since nothing
    // may be added to it.
    const double time = GetEngine().Time();
    const int updates = listener->updates;
    Send(AppEvent::WillEnterBackground);
    Step(30);
    Game().StepSeconds(1.0f); // returns: no time passes to wait for
    EXPECT_EQ(GetEngine().Time(), time);
    EXPECT_EQ(listener->updates, updates);

    // Sent without the "will" event before it: this one alone brings the game back.
    Send(AppEvent::DidEnterForeground);
    Step(2);
    EXPECT_EQ(listener->updates, updates + 2);
    // Two frames of 1/60 s each, however many steps were asked for while away.
    EXPECT_NEAR(GetEngine().Time(), time + 2.0 / 60.0, 1e-6) << "no catching up on the time away";
}

TEST_F(AppLifecycleTest, ATouchHeldWhenTheGameLeavesIsCancelledWhenItComesBack)
{
    Game().Input().Press({100, 100});
    Step();
    Send(AppEvent::WillEnterBackground);
    // No frame runs between leaving and returning, so the cancel has to wait for the next Step.
    // That is why it is heard after the resume.
    Send(AppEvent::DidEnterForeground);
    Step();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"pause", "resume", "touch cancelled"}));
    // The cancelled phase lasts one frame; in the next the touch is gone.
    Step();
    EXPECT_EQ(GetEngine().Input().TouchCount(), 0) << "the finger is gone, not still held";
    EXPECT_FALSE(GetEngine().Input().GetMouseButton(0));
}

TEST_F(AppLifecycleTest, TerminatingAsksTheGameToQuit)
{
    // False is how the host learns it has to stop; low memory only leaves a warning in the log.
    EXPECT_FALSE(HandleAppEvent(GetEngine(), AppEvent::Terminating));
    EXPECT_TRUE(HandleAppEvent(GetEngine(), AppEvent::LowMemory));
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "low on memory"));
    // Neither event counts as going to the background.
    EXPECT_TRUE(listener->heard.empty());
}

TEST(AppEventTest, EveryEventIsSdlsOwnAndBack)
{
    const AppEvent events[] = {AppEvent::WillEnterBackground, AppEvent::DidEnterBackground,
                               AppEvent::WillEnterForeground, AppEvent::DidEnterForeground,
                               AppEvent::LowMemory,           AppEvent::Terminating};
    std::vector<uint32_t> types;
    for (AppEvent e : events) {
        const uint32_t type = SdlEventTypeOf(e);
        EXPECT_NE(type, 0u);
        // Mapping there and back has to give the same event, so the two functions cannot drift
        // apart.
        EXPECT_EQ(AppEventOfSdlType(type), e);
        types.push_back(type);
    }
    // Sorting puts equal types side by side, which lets adjacent_find see a duplicate from
    // anywhere in the list.
    std::sort(types.begin(), types.end());
    EXPECT_EQ(std::adjacent_find(types.begin(), types.end()), types.end()) << "six different events";
    // Closing the program is a real SDL event but not one of the six, so it maps to nothing.
    EXPECT_EQ(AppEventOfSdlType(0x100 /* SDL_QUIT */), std::nullopt);
}

// Which fingers are cancelled: those down, counting the events still queued.
TEST(CancelHeldPointersTest, CancelsTheFingersDownAfterTheQueuedEvents)
{
    // A finger's state at the cancel is the taken events plus the queued ones. Finger 1, pressed
    // only in the queue, is cancelled; a finger held since the earlier frame whose Up is queued is
    // not.
    const struct Case {
        const char* name;
        std::vector<PointerEvent> before; // taken in a frame before the cancel
        std::vector<PointerEvent> queued; // still queued at the cancel
        std::vector<int> cancelled;
    } cases[] = {
        {"none down", {}, {}, {}},
        {"one held", {{PointerEventType::Down, 0, {1, 1}}}, {}, {0}},
        {"pressed, not yet taken", {}, {{PointerEventType::Down, 1, {1, 1}}}, {1}},
        {"pressed and lifted in the queue", {}, {{PointerEventType::Down, 0, {1, 1}}, {PointerEventType::Up, 0, {1, 1}}}, {}},
        {"held and lifted in the queue", {{PointerEventType::Down, 0, {1, 1}}}, {{PointerEventType::Up, 0, {2, 2}}}, {}},
        {"two held", {{PointerEventType::Down, 0, {1, 1}}, {PointerEventType::Down, 2, {5, 5}}}, {}, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputState input;
        for (const PointerEvent& e : c.before) {
            input.Push(e);
        }
        // Takes the events of `before`, so those fingers are down; what is pushed next stays
        // queued until after the cancel.
        input.BeginFrame();
        for (const PointerEvent& e : c.queued) {
            input.Push(e);
        }
        input.CancelHeldPointers();
        // Every queued change is taken, a frame each where a finger changes twice.
        std::vector<int> cancelled;
        // Enough for the longest case: a finger pressed in the queue begins in one frame, is
        // cancelled in the next and is gone in the third.
        for (int frame = 0; frame < 4; ++frame) {
            input.BeginFrame();
            for (const Touch& t : input.Touches()) {
                if (t.phase == TouchPhase::Canceled) {
                    cancelled.push_back(t.fingerId);
                }
            }
        }
        // The expected ids are in ascending order; the order in which fingers are cancelled is not
        // checked.
        std::sort(cancelled.begin(), cancelled.end());
        EXPECT_EQ(cancelled, c.cancelled);
        EXPECT_EQ(input.TouchCount(), 0) << "nothing is left held";
    }
}

} // namespace
} // namespace voralind::testing
