// The workshop camera's glide between viewpoints: the controller's rates, the viewpoint
// list of the changer, and a stage's MoveCamera reaching them through the main camera.
//
// Ideas for future tests: a viewpoint whose transforms are destroyed mid-glide.
#include "crafting/CameraPositionChanger.h"
#include "crafting/CameraPositionController.h"
#include "crafting/GameState.h"
#include "platform/Core.h"
#include "platform/render/Camera.h"
#include "tests/support/GameTest.h"

#include <gtest/gtest.h>

namespace voralind::testing {
namespace {

// Glides a camera between viewpoints and measures its path frame by frame. The changer turns a
// stage key into a position and a look target and hands them to the controller, which moves by a
// fixed amount per frame while far away and by a share of the rest within 0.3 units. A stage's
// MoveCamera enters the same chain from the other end, through the main camera. The expected
// distances are worked out from this frame time, so they hold only while a step lasts 1/60 s.
constexpr float FrameTime = 1.0f / 60.0f;

// A stage that only moves the camera.
class CameraOnlyStage : public GameState {
public:
    // There is nothing to go on to: the tests call MoveCamera directly and run no chain of stages.
    GameState* NextState() override { return nullptr; }
};

// The controller and the changer share the main camera's object, while the stage sits on an object
// of its own and has to reach them through that camera.
class CameraPositionControllerTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        LoadScene([this](Engine& engine) {
            SceneObject* camera = engine.CreateObject("Main Camera");
            camera->SetTag("MainCamera");
            camera->AddComponent<Camera>();
            controller = camera->AddComponent<CameraPositionController>();
            changer = camera->AddComponent<CameraPositionChanger>();
            stage = engine.CreateObject("Stage")->AddComponent<CameraOnlyStage>();
        });
    }

    Transform& Point(const std::string& name, Vector3 position)
    {
        SceneObject* o = GetEngine().CreateObject(name);
        o->GetTransform().SetPosition(position);
        return o->GetTransform();
    }
    Transform& CameraTransform() { return controller->GetTransform(); }
    float DistanceTo(const Transform& goal) { return glm::length(goal.Position() - CameraTransform().Position()); }
    // True if the camera looks straight at point.
    ::testing::AssertionResult LooksAt(Vector3 point)
    {
        // Both vectors have length one, so for small errors the length of their difference is the
        // angle in radians: 1e-4 is about 0.006 degrees. The point must not coincide with the
        // camera, as a zero vector has no direction.
        const Vector3 want = glm::normalize(point - CameraTransform().Position());
        const float off = glm::length(CameraTransform().Forward() - want);
        if (off > 1e-4f) {
            return ::testing::AssertionFailure() << "forward is " << off << " off";
        }
        return ::testing::AssertionSuccess();
    }

    CameraPositionController* controller = nullptr;
    CameraPositionChanger* changer = nullptr;
    CameraOnlyStage* stage = nullptr;
};

// At 0.04 a frame the camera is 0.32 away after 242 frames and 0.28 after 243. From there each
// frame keeps 1 - 8/60, about 0.867, of the rest, so 24 more frames bring it under 0.01. That
// makes about 267 frames, or 4.45 s.
TEST_F(CameraPositionControllerTest, TenUnitsAtTheNormalRateTakeALittleOverFourSeconds)
{
    Transform& goal = Point("Goal", {10.0f, 0.0f, 0.0f});
    Transform& look = Point("Look", {10.0f, 0.0f, 50.0f});
    controller->SetNewPosition(&look, &goal, false);

    const float step = 0.3f * 8.0f * FrameTime; // 0.04: 2.4 units a second
    int frames = 0;
    int framesToArrive = 0;
    float distance = DistanceTo(goal);
    // The limit of 600 frames ends the loop if the camera never arrives. framesToArrive then stays
    // 0 and the check for more than 4 s fails.
    while (distance > 0.001f && frames < 600) {
        Step();
        ++frames;
        const float now = DistanceTo(goal);
        // Distances between 0.3 and 0.34 are not checked, because a frame starting there can cross
        // from one rule to the other. Below 0.01 the ratio is not checked either, since rounding
        // weighs more the less is left.
        if (distance > 0.3f + step) {
            ASSERT_NEAR(distance - now, step, 2e-5f) << "frame " << frames << ": full speed far from the goal";
        } else if (distance <= 0.3f && distance > 0.01f) {
            ASSERT_NEAR(now / distance, 1.0f - 8.0f * FrameTime, 1e-3f) << "frame " << frames << ": the last 0.3 units";
        }
        // 240 frames of 0.04 cover 9.6 of the 10 units, which is still the stretch at full speed.
        if (frames == 240) {
            EXPECT_NEAR(now, 0.4f, 1e-3f) << "after 4 s";
        }
        if (framesToArrive == 0 && now <= 0.01f) {
            framesToArrive = frames;
        }
        distance = now;
    }
    EXPECT_GT(framesToArrive * FrameTime, 4.0f);
    EXPECT_LT(framesToArrive * FrameTime, 4.6f);
    // The view is checked against the look point the controller currently holds, not against the
    // look target, because that point glides as well.
    EXPECT_TRUE(LooksAt(controller->PrevLocation()));
}

TEST_F(CameraPositionControllerTest, SharpModeGoesNearlyThreeTimesAsFast)
{
    Transform& goal = Point("Goal", {0.0f, 0.0f, -10.0f});
    Transform& look = Point("Look", {0.0f, 0.0f, -20.0f});
    controller->SetNewPosition(&look, &goal, true);

    Step(60);

    // After 6.9 units there are still 3.1 to go, far more than 0.3, so the whole second runs at
    // full speed. The rate of 23 against 8 is 2.875 times as fast.
    EXPECT_NEAR(10.0f - DistanceTo(goal), 0.3f * 23.0f, 1e-3f) << "6.9 units in one second";
    EXPECT_TRUE(controller->SharpRotation());
}

TEST_F(CameraPositionControllerTest, ANewLookTargetTurnsTheViewFromTheOldOne)
{
    Transform& first = Point("FirstLook", {0.0f, 0.0f, 5.0f});
    Transform& second = Point("SecondLook", {5.0f, 0.0f, 5.0f});
    // The goal is where the camera already stands, so the position is at rest and only the look
    // point moves.
    Transform& stay = Point("Stay", {0.0f, 0.0f, 0.0f});
    controller->SetNewPosition(&first, &stay, false);
    Step(120);
    ASSERT_NEAR(glm::length(controller->PrevLocation() - first.Position()), 0.0f, 1e-4f);
    Step(30); // and the look point drifted nowhere

    controller->SetNewPosition(&second, &stay, false);
    EXPECT_EQ(controller->PrevLocation(), first.Position()) << "starts at the old target";
    Step();

    const float moved = glm::length(controller->PrevLocation() - first.Position());
    // The old and new targets are 5 units apart, so the first frame covers the full 0.04 and no
    // share of the rest comes into it.
    EXPECT_NEAR(moved, 0.3f * 8.0f * FrameTime, 1e-5f) << "then chases the new one";
    EXPECT_TRUE(LooksAt(controller->PrevLocation()));
    // About 118 frames bring the look point within 0.3 of the second target. The remaining 180
    // shrink the rest to practically nothing, so the view can be compared with the target itself.
    Step(300);
    EXPECT_TRUE(LooksAt(second.Position()));
}

TEST_F(CameraPositionControllerTest, WithoutTargetsTheCameraStaysPut)
{
    CameraTransform().SetPosition({1.0f, 2.0f, 3.0f});
    CameraTransform().SetEulerAngles({10.0f, 20.0f, 0.0f});
    const Quaternion rotation = CameraTransform().Rotation();

    Step(30);

    EXPECT_EQ(CameraTransform().Position(), Vector3(1.0f, 2.0f, 3.0f));
    // The dot product of two unit quaternions is 1 when they are the same, so this compares the
    // whole rotation in one number.
    EXPECT_NEAR(glm::dot(CameraTransform().Rotation(), rotation), 1.0f, 1e-6f);
}

TEST_F(CameraPositionControllerTest, AnAuthoredTargetIsMovedWhileTheCameraTurns)
{
    SceneObject* rig = GetEngine().CreateObject("Rig");
    // With a target set, the glide is applied to the rig's transform, while the turning stays with
    // the controller's own object.
    controller->SetTarget(&rig->GetTransform());
    Transform& goal = Point("Goal", {0.0f, 1.0f, 0.0f});
    Transform& look = Point("Look", {0.0f, 0.0f, 3.0f});
    controller->SetNewPosition(&look, &goal, false);

    Step(120);

    EXPECT_NEAR(glm::length(rig->GetTransform().Position() - goal.Position()), 0.0f, 1e-3f);
    // An exact comparison is possible because the camera's position must not be written at all,
    // not merely end up close to where it was.
    EXPECT_EQ(CameraTransform().Position(), Vector3(0.0f)) << "the camera itself only turns";
    EXPECT_TRUE(LooksAt(look.Position()));
}

TEST_F(CameraPositionControllerTest, TheChangerGoesToTheFirstViewpointOfTheKey)
{
    Transform& moldPos = Point("MoldPos", {0.0f, 1.0f, -1.0f});
    Transform& moldLook = Point("MoldLook", {0.0f, 0.5f, 0.0f});
    Transform& cutPos = Point("CutPos", {0.0f, 2.0f, -1.0f});
    Transform& cutLook = Point("CutLook", {0.0f, 0.0f, 0.0f});
    // A second entry for CUTTING, far from the first. If the changer took the last match, the
    // target position below would be this one.
    Transform& otherCutPos = Point("OtherCutPos", {9.0f, 9.0f, 9.0f});
    changer->SetCameraPositions({
        {&moldPos.GameObject(), &moldLook.GameObject(), GameStateEnum::MOLDING, CameraProperties(40.0f)},
        {&cutPos.GameObject(), &cutLook.GameObject(), GameStateEnum::CUTTING, CameraProperties(35.0f)},
        {&otherCutPos.GameObject(), &cutLook.GameObject(), GameStateEnum::CUTTING, CameraProperties(35.0f)},
    });

    changer->SetPosition(GameStateEnum::CUTTING, true);
    EXPECT_EQ(controller->TargetPosition(), &cutPos);
    EXPECT_EQ(controller->LookTarget(), &cutLook);
    EXPECT_TRUE(controller->SharpRotation());

    // This call asks for the normal rate, yet the flag must remain sharp: a key that is not in the
    // list may not change half of the state.
    changer->SetPosition(GameStateEnum::BAKE, false);
    EXPECT_EQ(controller->TargetPosition(), &cutPos) << "a key without a viewpoint changes nothing";
    EXPECT_TRUE(controller->SharpRotation());

    changer->SetPosition(GameStateEnum::MOLDING, false);
    EXPECT_EQ(controller->TargetPosition(), &moldPos);
    EXPECT_FALSE(controller->SharpRotation());
}

TEST_F(CameraPositionControllerTest, AStageMovesTheMainCameraToItsViewpoint)
{
    Transform& bakePos = Point("BakePos", {1.0f, 1.0f, 1.0f});
    Transform& bakeLook = Point("BakeLook", {1.0f, 0.0f, 2.0f});
    changer->SetCameraPositions({{&bakePos.GameObject(), &bakeLook.GameObject(), GameStateEnum::BAKE, {}}});
    stage->SetCameraPositionEnum(GameStateEnum::BAKE);

    stage->MoveCamera();
    // The way is about 1.73 units long. Some 36 frames at full speed reach the last 0.3, which
    // leaves over 140 frames for the slowing end.
    Step(180);

    EXPECT_EQ(controller->TargetPosition(), &bakePos);
    EXPECT_FALSE(controller->SharpRotation()) << "stages glide at the normal rate";
    EXPECT_NEAR(DistanceTo(bakePos), 0.0f, 1e-3f);
    EXPECT_TRUE(LooksAt(bakeLook.Position()));
}

TEST_F(CameraPositionControllerTest, AStageWithoutStageCamerasLeavesTheCameraAlone)
{
    // This scene replaces the one from SetUp, so the fixture's controller, changer and stage no
    // longer apply and the test makes its own stage. The new main camera has neither of the two
    // components.
    LoadScene([](Engine& engine) {
        SceneObject* camera = engine.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Camera>();
    });
    auto* bare = GetEngine().CreateObject("Stage")->AddComponent<CameraOnlyStage>();
    bare->SetCameraPositionEnum(GameStateEnum::CUTTING);

    bare->MoveCamera();
    Step();

    EXPECT_EQ(Camera::Main()->GetTransform().Position(), Vector3(0.0f));
    // A main camera without a changer is an accepted case, so not even a warning may be logged.
    EXPECT_TRUE(_log.Entries().empty());
}

} // namespace
} // namespace voralind::testing
