// Frame hooks: the engine's per-phase callbacks for platform subsystems. Hooks may add and
// remove hooks (their own included) while they run; the walk must stay on live storage.
#include "platform/Core.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace voralind {
namespace {

// Ticks a bare engine and compares the strings its hooks append to a shared list with the expected
// order. Each test gets its own engine and list, which the hooks capture by reference. The id
// returned when a hook is added is what later removes it, from inside a hook or between ticks.
class FrameHookTest : public ::testing::Test {
protected:
    Engine engine;
    std::vector<std::string> calls;
};

TEST_F(FrameHookTest, RunsInPhaseOrderThenAddOrder)
{
    // Added first but run last: the phase decides before the order of adding does, which matters
    // only within one phase.
    engine.AddFrameHook(FramePhase::Render, [&](float) { calls.push_back("render"); });
    engine.AddFrameHook(FramePhase::AfterInput, [&](float) { calls.push_back("input-a"); });
    engine.AddFrameHook(FramePhase::Animate, [&](float) { calls.push_back("animate"); });
    engine.AddFrameHook(FramePhase::AfterInput, [&](float) { calls.push_back("input-b"); });
    engine.Tick(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"input-a", "input-b", "animate", "render"}));
}

TEST_F(FrameHookTest, HookAddedWhileRunningStartsNextFrame)
{
    // Enough additions to make the list grow while the adding hook is still running.
    bool added = false;
    engine.AddFrameHook(FramePhase::Animate, [&](float) {
        calls.push_back("adder");
        if (!added) {
            added = true;
            for (int i = 0; i < 64; ++i) {
                engine.AddFrameHook(FramePhase::Animate, [&, i](float) { calls.push_back("new" + std::to_string(i)); });
            }
        }
        calls.push_back("adder-end");
    });
    engine.Tick(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "adder-end"}));
    calls.clear();
    engine.Tick(0.1f);
    // The adder's two entries come first and the 64 new hooks follow in the order they were added,
    // so index 2 is "new0".
    ASSERT_EQ(calls.size(), 2u + 64u);
    EXPECT_EQ(calls[2], "new0");
    EXPECT_EQ(calls.back(), "new63");
}

TEST_F(FrameHookTest, HookRemovedWhileRunningIsNotCalledAgain)
{
    uint32_t second = 0;
    engine.AddFrameHook(FramePhase::Animate, [&](float) {
        calls.push_back("first");
        // The id is captured by reference because it is assigned after this hook is added. The
        // second tick removes an id that is already gone.
        engine.RemoveFrameHook(second);
    });
    second = engine.AddFrameHook(FramePhase::Animate, [&](float) { calls.push_back("second"); });
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
}

TEST_F(FrameHookTest, HookMayRemoveItself)
{
    uint32_t self = 0;
    std::string captured = "kept alive while it runs";
    // The string is copied into the closure itself, so the closure has to survive until the call
    // returns.
    self = engine.AddFrameHook(FramePhase::Render, [&, captured](float) {
        engine.RemoveFrameHook(self);
        calls.push_back(captured); // reads its own capture after the removal
    });
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{captured}));
}

TEST_F(FrameHookTest, RemovedOutsideAFrameAndUnknownIdsAreHarmless)
{
    const uint32_t id = engine.AddFrameHook(FramePhase::Animate, [&](float) { calls.push_back("a"); });
    // Neither this call nor the next may disturb the real hook, which still has to run once in the
    // first tick.
    engine.RemoveFrameHook(id + 100);
    engine.RemoveFrameHook(0);
    engine.Tick(0.1f);
    engine.RemoveFrameHook(id);
    engine.RemoveFrameHook(id);
    engine.Tick(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(FrameHookTest, HooksGetTheScaledDeltaTime)
{
    // Stays negative if the hook never runs. Otherwise it gets 0.2 × 0.5 = 0.1.
    float seen = -1.0f;
    engine.AddFrameHook(FramePhase::Animate, [&](float dt) { seen = dt; });
    engine.SetTimeScale(0.5f);
    engine.Tick(0.2f);
    EXPECT_FLOAT_EQ(seen, 0.1f);
}

} // namespace
} // namespace voralind
