// Scripted touches reach the game with the phases and per-frame changes a finger makes.
#include "platform/Core.h"
#include "tests/support/GameTest.h"

namespace voralind::testing {
namespace {

// Keeps what the game saw of touch 0 and the mouse button each frame.
struct Probe : Component {
    // What touch 0 and the mouse button looked like in one Update. With no touch down, phase,
    // position and delta keep their defaults, so phase reads Began; check touches before trusting
    // them.
    struct Frame {
        int touches = 0;
        TouchPhase phase = TouchPhase::Began;
        Vector2 position{0.0f};
        Vector2 delta{0.0f};
        bool down = false, held = false, up = false;
    };
    std::vector<Frame> frames;
    void Update() override
    {
        Frame f;
        f.touches = Input::TouchCount();
        if (f.touches > 0) {
            // The argument is an index into the current touches, not a finger id, and it is read
            // only when the count is above zero.
            const Touch t = Input::GetTouch(0);
            f.phase = t.phase;
            f.position = t.position;
            f.delta = t.deltaPosition;
        }
        f.down = Input::GetMouseButtonDown(0);
        f.held = Input::GetMouseButton(0);
        f.up = Input::GetMouseButtonUp(0);
        frames.push_back(f);
    }
};

class InputTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        LoadScene([](Engine&) {});
        probe = SceneObject::Create("probe")->AddComponent<Probe>();
        Step(); // the probe starts
        // Drops the frame spent starting the probe, so frames[0] is the first frame the test
        // itself causes.
        probe->frames.clear();
    }
    Probe* probe = nullptr;
};

TEST_F(InputTest, DragArrivesWithPhasesAndPositionChanges)
{
    // Drag steps the game itself: one frame for the press, three for the moves and one for the
    // release. The Step after it adds the sixth frame, where the touch is gone.
    Game().Drag({100, 100}, {130, 80}, 3);
    Step();
    const auto& f = probe->frames;
    ASSERT_EQ(f.size(), 6u);
    struct Expected {
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
        bool down, held, up;
    };
    // Each move covers a third of the way: +10 in x and -20/3 in y. The y deltas differ in their
    // last digits because they are differences of rounded floats, such as 93.333336 - 100 =
    // -6.666664.
    const Expected expected[] = {
        {TouchPhase::Began, {100, 100}, {0, 0}, true, true, false},
        {TouchPhase::Moved, {110, 93.333336f}, {10, -6.666664f}, false, true, false},
        {TouchPhase::Moved, {120, 86.666664f}, {10, -6.666672f}, false, true, false},
        {TouchPhase::Moved, {130, 80}, {10, -6.666664f}, false, true, false},
        {TouchPhase::Ended, {130, 80}, {0, 0}, false, false, true},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f[i].touches, 1);
        EXPECT_EQ(f[i].phase, expected[i].phase);
        EXPECT_NEAR(f[i].position.x, expected[i].position.x, 1e-3);
        EXPECT_NEAR(f[i].position.y, expected[i].position.y, 1e-3);
        EXPECT_NEAR(f[i].delta.x, expected[i].delta.x, 1e-3);
        EXPECT_NEAR(f[i].delta.y, expected[i].delta.y, 1e-3);
        EXPECT_EQ(f[i].down, expected[i].down);
        EXPECT_EQ(f[i].held, expected[i].held);
        EXPECT_EQ(f[i].up, expected[i].up);
    }
    EXPECT_EQ(f[5].touches, 0) << "an ended touch is gone the frame after";
    EXPECT_FALSE(f[5].up);
}

TEST_F(InputTest, HeldStillFingerIsStationary)
{
    // This Press also runs a frame, so with Step(2) there are three; frame 0 is the one that
    // begins the touch.
    Game().Press({50, 50});
    Step(2);
    ASSERT_EQ(probe->frames.size(), 3u);
    EXPECT_EQ(probe->frames[1].phase, TouchPhase::Stationary);
    EXPECT_EQ(probe->frames[2].phase, TouchPhase::Stationary);
    EXPECT_TRUE(probe->frames[2].held);
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenOverTwoFrames)
{
    // Going through Input() only queues the press and release, without a frame between them. The
    // release is held over to the second frame, so the game sees both the down and the up.
    Game().Input().Press({10, 10});
    Game().Input().Release();
    Step(2);
    ASSERT_EQ(probe->frames.size(), 2u);
    EXPECT_EQ(probe->frames[0].phase, TouchPhase::Began);
    EXPECT_TRUE(probe->frames[0].down);
    EXPECT_EQ(probe->frames[1].phase, TouchPhase::Ended);
    EXPECT_TRUE(probe->frames[1].up);
}

TEST_F(InputTest, SecondFingerIsASeparateTouchAndLeavesTheMouseAlone)
{
    Game().Input().Press({10, 10}, 0);
    Game().Input().Press({200, 300}, 1);
    Step();
    Game().Input().Release(0);
    Step();
    ASSERT_EQ(probe->frames.size(), 2u);
    EXPECT_EQ(probe->frames[0].touches, 2);
    // The mouse button follows finger 0: its release raises up although finger 1 is still pressed.
    EXPECT_TRUE(probe->frames[1].up);
    EXPECT_EQ(GetEngine().Input().TouchCount(), 2) << "finger 1 is held; finger 0 ended this frame";
    // This frame drops the ended touch, so finger 1 moves to index 0 but keeps its fingerId of 1.
    Step();
    EXPECT_EQ(GetEngine().Input().TouchCount(), 1);
    EXPECT_EQ(GetEngine().Input().GetTouch(0).fingerId, 1);
    EXPECT_EQ(GetEngine().Input().GetTouch(0).phase, TouchPhase::Stationary);
}

} // namespace
} // namespace voralind::testing
