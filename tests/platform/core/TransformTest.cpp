// Transform: the Euler convention, world and local poses through parents, look-at.
#include "platform/Core.h"
#include "tests/support/GameTest.h"

namespace voralind::testing {
namespace {

// Checks rotation, composition through parents, reparenting and look-at in a scene that starts
// empty. Positions, directions and angles are compared per component within a tolerance, since
// turning and scaling leave rounding errors. The expected values rest on one convention:
// unrotated, forward is +z, up is +y and right is +x.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        LoadScene([](Engine&) {});
    }
};

TEST_F(TransformTest, EulerAnglesTurnTheAxesAsDocumented)
{
    struct Case {
        Vector3 euler;
        Vector3 forward;
        Vector3 up;
    };
    // The last case fixes the order: pitch takes forward to -y and up to +z, then yaw leaves -y
    // alone and turns up to +x. Yaw first would have left forward at +x.
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},  // yaw turns forward to the right
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}}, // pitch down
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}}, // roll
        {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}}, // roll/pitch before yaw
    };
    for (const Case& c : cases) {
        Transform& t = SceneObject::Create("t")->GetTransform();
        t.SetEulerAngles(c.euler);
        ExpectNear(t.Forward(), c.forward);
        ExpectNear(t.Up(), c.up);
        // At a pitch of 90 yaw and roll turn about the same line, so many triples describe one
        // rotation; the very angles set must come back.
        ExpectNear(t.EulerAngles(), c.euler, 1e-3f);
    }
}

TEST_F(TransformTest, WorldPoseComposesThroughParents)
{
    Transform& parent = SceneObject::Create("p")->GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = SceneObject::Create("c", &parent)->GetTransform();
    child.SetLocalPosition({0, 0, 1});
    // Scale, turn, move: (0,0,1) doubles to (0,0,2), yaw makes it (2,0,0), and the parent's
    // position gives (12,0,0).
    ExpectNear(child.Position(), {12, 0, 0});
    child.SetPosition({10, 4, 0});
    // The way back: the offset (0,4,0) lies on the yaw axis, so only the scale counts and halves
    // it.
    ExpectNear(child.LocalPosition(), {0, 2, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPose)
{
    Transform& parent = SceneObject::Create("p")->GetTransform();
    parent.SetPosition({0, 5, 0});
    Transform& a = SceneObject::Create("a")->GetTransform();
    a.SetPosition({1, 1, 1});
    a.SetParent(&parent);
    ExpectNear(a.Position(), {1, 1, 1});
    // The world pose is kept, so the local y becomes 1 - 5 = -4.
    ExpectNear(a.LocalPosition(), {1, -4, 1});

    Transform& b = SceneObject::Create("b")->GetTransform();
    b.SetPosition({1, 1, 1});
    // With false the local numbers stay and the object moves: its world y becomes 1 + 5 = 6.
    b.SetParent(&parent, false);
    ExpectNear(b.LocalPosition(), {1, 1, 1});
    ExpectNear(b.Position(), {1, 6, 1});
    EXPECT_EQ(parent.ChildCount(), 2);
    EXPECT_EQ(parent.GetChild(1), &b);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget)
{
    Transform& t = SceneObject::Create("cam")->GetTransform();
    t.SetPosition({0, 3, -3});
    t.LookAt({0, 0, 0});
    ExpectNear(t.Forward(), glm::normalize(Vector3(0, -3, 3)));
    // Forward alone leaves the roll open; up and right show the view is upright and level.
    EXPECT_GT(t.Up().y, 0.0f);
    ExpectNear(t.Right(), {1, 0, 0});
}

TEST_F(TransformTest, CannotBecomeItsOwnDescendant)
{
    Transform& a = SceneObject::Create("a")->GetTransform();
    Transform& b = SceneObject::Create("b", &a)->GetTransform();
    // b is already a's child, so this would close a loop; the call is refused and a stays a root.
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "own descendant"));
}

} // namespace
} // namespace voralind::testing
