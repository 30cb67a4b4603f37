// Routines: waits on game time, frames, predicates and other routines; ownership.
// Ideas for future tests: time scale 0 holding a seconds wait; unscaled waits.
#include "platform/Core.h"
#include "tests/support/GameTest.h"

namespace voralind::testing {
namespace {

// Runs coroutines on a component and checks in which frame each one resumes and what brings it to
// an end. StartRoutine runs a body up to its first wait, and later frames carry it on. The bodies
// leave marks in the component's counters, which the tests read between steps. Stopping a routine,
// deactivating its object or destroying its owner ends it for good.
class Runner : public Component {
public:
    int steps = 0;
    // Negative means not resumed yet; the tests check for that before the wait is due.
    double resumedAt = -1.0;
    int64_t resumedFrame = -1;
    bool flag = false;
    std::shared_ptr<int> alive = std::make_shared<int>(0); // observes frame destruction

    Routine WaitThenMark(float seconds)
    {
        co_await WaitSeconds(seconds);
        resumedAt = Time::TimeAsDouble();
        resumedFrame = Time::FrameCount();
    }
    Routine CountForever()
    {
        auto keep = alive; // destroyed with the routine's frame
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
    Routine Child()
    {
        co_await WaitUntil([this] { return flag; });
        ++steps;
    }
    Routine Parent()
    {
        co_await Child();
        // Ten against the child's one, so the total shows which of the two have finished.
        steps += 10;
    }
};

class RoutineTest : public GameTest {
protected:
    // A fixed 0.1 s frame turns each wait into a known number of steps.
    HeadlessGameDef Def() const override { return {.fixedDeltaSeconds = 0.1f}; }
    void SetUp() override
    {
        GameTest::SetUp();
        LoadScene([](Engine&) {});
        object = SceneObject::Create("runner");
        runner = object->AddComponent<Runner>();
    }
    SceneObject* object = nullptr;
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, SecondsWaitResumesOnTheFirstFrameAtOrAfterItsTime)
{
    Step(); // game time 0.1
    runner->StartRoutine(runner->WaitThenMark(0.3f));
    Step(2); // 0.3: only 0.2 elapsed
    EXPECT_LT(runner->resumedAt, 0.0);
    Step(); // 0.4: 0.3 elapsed
    EXPECT_NEAR(runner->resumedAt, 0.4, 1e-6);
    // Due at 0.1 + 0.3 = 0.4, which is frame 4; rounding in the sums must not push it to frame 5.
    EXPECT_EQ(runner->resumedFrame, 4);
}

TEST_F(RoutineTest, SecondsWaitBetweenFramesResumesOnTheNextFrameAfterIt)
{
    // 0.25 falls between frames 2 and 3. The wait is never cut short, so it ends at 0.3.
    runner->StartRoutine(runner->WaitThenMark(0.25f));
    Step(2); // 0.2
    EXPECT_LT(runner->resumedAt, 0.0);
    Step(); // 0.3
    EXPECT_NEAR(runner->resumedAt, 0.3, 1e-6);
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrame)
{
    const RoutineHandle h = runner->StartRoutine(runner->CountForever());
    // Counted before any step, so the first pass ran inside StartRoutine. Three frames then bring
    // it to 4.
    EXPECT_EQ(runner->steps, 1);
    Step(3);
    EXPECT_EQ(runner->steps, 4);
    EXPECT_TRUE(runner->IsRoutineRunning(h));
    runner->StopRoutine(h);
    EXPECT_FALSE(runner->IsRoutineRunning(h));
    Step(2);
    EXPECT_EQ(runner->steps, 4);
}

TEST_F(RoutineTest, EndsWithItsObjectsDeactivation)
{
    std::weak_ptr<int> frame = runner->alive;
    runner->alive.reset();
    const RoutineHandle h = runner->StartRoutine(runner->CountForever());
    Step();
    object->SetActive(false);
    EXPECT_FALSE(runner->IsRoutineRunning(h));
    EXPECT_TRUE(frame.expired()) << "the routine's frame (and its locals) must be gone";
    // Reactivation does not revive the routine: one pass at the start and one in the step make 2,
    // and the count stays there.
    object->SetActive(true);
    Step(2);
    EXPECT_EQ(runner->steps, 2) << "a deactivation does not pause a routine; it ends it";
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutinesRunning)
{
    runner->StartRoutine(runner->CountForever());
    runner->SetEnabled(false);
    Step(2);
    // One pass at the start plus two frames. Only the component is disabled here; its object stays
    // active.
    EXPECT_EQ(runner->steps, 3);
}

TEST_F(RoutineTest, EndsWithItsComponentsDestruction)
{
    std::weak_ptr<int> frame = runner->alive;
    runner->alive.reset();
    runner->StartRoutine(runner->CountForever());
    Destroy(runner);
    Step(); // destroyed at the end of this frame
    EXPECT_TRUE(frame.expired());
    // The engine's own count drops as well, so nothing is left to resume in the frames that
    // follow.
    EXPECT_EQ(GetEngine().RoutineCount(), 0);
    Step(3); // under ASan a resumed freed frame would be reported here
}

TEST_F(RoutineTest, EndsWithTheDestructionOfAnAncestor)
{
    SceneObject* parent = SceneObject::Create("parent");
    object->GetTransform().SetParent(&parent->GetTransform());
    runner->StartRoutine(runner->CountForever());
    DestroyImmediate(parent);
    // Checked without a step: destroying the parent at once ends the routines of components
    // further down before the call returns.
    EXPECT_EQ(GetEngine().RoutineCount(), 0);
    Step(2);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds)
{
    runner->StartRoutine(runner->Parent());
    Step(3);
    EXPECT_EQ(runner->steps, 0);
    // The child sees the flag in the next frame and adds 1, then the parent adds 10.
    runner->flag = true;
    Step();
    EXPECT_EQ(runner->steps, 11) << "the parent resumes in the frame its child ends";
}

TEST_F(RoutineTest, WaitRoutineSeesAStopAsAnEnd)
{
    struct Watcher : Component {
        bool done = false;
        Routine Watch(RoutineHandle h)
        {
            co_await WaitRoutine(h);
            done = true;
        }
    };
    auto* watcher = object->AddComponent<Watcher>();
    const RoutineHandle counted = runner->StartRoutine(runner->CountForever());
    watcher->StartRoutine(watcher->Watch(counted));
    Step(2);
    EXPECT_FALSE(watcher->done);
    runner->StopRoutine(counted);
    // No step in between: StopRoutine resumes the waiting routine before it returns.
    EXPECT_TRUE(watcher->done);
}

TEST_F(RoutineTest, StartOnAnInactiveObjectWarnsAndDoesNothing)
{
    object->SetActive(false);
    const RoutineHandle h = runner->StartRoutine(runner->CountForever());
    // The body did not run even to its first wait. Calling CountForever only creates the routine;
    // StartRoutine is what begins it.
    EXPECT_FALSE(h.IsValid());
    EXPECT_EQ(runner->steps, 0);
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "inactive"));
}

TEST_F(RoutineTest, ARoutineMayStopItself)
{
    struct SelfStopper : Component {
        int after = 0;
        Routine Run()
        {
            co_await NextFrame();
            // A coroutine cannot be destroyed while it is executing, so the stop takes hold at the
            // next co_await and the second increment is never reached.
            StopAllRoutines();
            ++after; // runs to the next suspension, then the routine is gone
            co_await NextFrame();
            ++after;
        }
    };
    auto* s = object->AddComponent<SelfStopper>();
    s->StartRoutine(s->Run());
    Step(3);
    EXPECT_EQ(s->after, 1);
    EXPECT_EQ(GetEngine().RoutineCount(), 0);
}

} // namespace
} // namespace voralind::testing
