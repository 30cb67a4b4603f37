// Physics::Raycast over box and mesh colliders: the nearest hit, layer masks, distance
// limits, inactive objects and disabled or destroyed colliders, and box colliders
// following their object's transform.
//
// Ideas for future tests: rays grazing a box edge; many colliders on one object.
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "tests/support/GameTest.h"

#include <gtest/gtest.h>

namespace voralind {
namespace {

// Every test places boxes through Box and shoots the Forward ray at them, which starts at z = −10,
// so a front face at z is z + 10 away. The tests change positions, parents, scales and active
// states between raycasts with no update step in between, so a query has to see the scene as it
// stands at that moment. Box hands back a reference to the collider, which lets a test compare
// hit.collider by address and later move, disable or destroy that very collider.
class RaycastTest : public testing::GameTest {
protected:
    // The collider's centre is zero, so the box sits evenly around the object's position: a unit
    // box at z = 5 spans 4.5 to 5.5. The reference is good only until the collider is destroyed.
    BoxCollider& Box(const std::string& name, Vector3 position, int layer = 0, Vector3 size = {1, 1, 1})
    {
        SceneObject* o = GetEngine().CreateObject(name);
        o->SetLayer(layer);
        o->GetTransform().SetPosition(position);
        return *o->AddComponent<BoxCollider>(Vector3(0.0f), size);
    }

    // A ray down the z axis from z = −10.
    static Ray Forward(float x = 0.0f, float y = 0.0f) { return Ray({x, y, -10.0f}, {0, 0, 1}); }
};

TEST_F(RaycastTest, ReturnsTheNearestHit)
{
    // The nearest box is made second of three, so taking the first or the last collider found
    // would fail.
    Box("Far", {0, 0, 5});
    BoxCollider& nearBox = Box("Near", {0, 0, 0});
    Box("Farther", {0, 0, 9});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_EQ(hit.collider, &nearBox);
    EXPECT_EQ(hit.GameObject(), &nearBox.GameObject());
    EXPECT_EQ(hit.GetTransform(), &nearBox.GetTransform());
    // The near box spans z −0.5 to 0.5, and −0.5 − (−10) = 9.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-5f);
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-6f);
    EXPECT_EQ(hit.textureCoord, Vector2(0.0f)); // boxes have none
    // At x = 3 the ray passes beside boxes that reach only to x = 0.5.
    EXPECT_FALSE(Physics::Raycast(Forward(3.0f)));
}

TEST_F(RaycastTest, RaycastAllListsEveryColliderNearestFirst)
{
    Box("Far", {0, 0, 5});
    Box("Near", {0, 0, 0});
    // Spans x 3.5 to 4.5, so the ray at x = 0 misses it and the list holds two hits, not three.
    Box("Aside", {4, 0, 0});
    const std::vector<RaycastHit> hits = Physics::RaycastAll(Forward());
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].GameObject()->Name(), "Near");
    EXPECT_EQ(hits[1].GameObject()->Name(), "Far");
}

TEST_F(RaycastTest, RespectsTheLayerMask)
{
    Box("Tool", {0, 0, 0}, LayerMask::Tools);
    Box("Plate", {0, 0, 3}, LayerMask::Tarelkas);
    // The nearest of the three boxes, so any mask that lets layer 2 through must report this one,
    // and the others must look past it.
    Box("Ignored", {0, 0, -3}, 2);
    struct Case {
        uint32_t mask;
        const char* expected; // nullptr: no hit
    };
    // Where a mask admits both "Tool" and "Plate", the tool wins because it stands at z 0 and the
    // plate at 3.
    const Case cases[] = {
        {LayerMask::Bit(LayerMask::Tarelkas), "Plate"},
        {LayerMask::GetMask({"Tools"}), "Tool"},
        {LayerMask::Bit(LayerMask::Tools) | LayerMask::Bit(LayerMask::Tarelkas), "Tool"},
        {Physics::DefaultRaycastLayers, "Tool"}, // "Ignore Raycast" is left out
        {LayerMask::Everything, "Ignored"},
        {LayerMask::Bit(LayerMask::Pattern), nullptr},
        {0u, nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // The mask comes after the distance, so an unlimited distance is passed to leave the mask
        // as the only filter.
        const bool found = Physics::Raycast(Forward(), hit, Physics::Infinity, c.mask);
        if (c.expected) {
            // An assert rather than an expect: without a hit there is no object whose name could
            // be read below.
            ASSERT_TRUE(found) << c.mask;
            EXPECT_EQ(hit.GameObject()->Name(), c.expected) << c.mask;
        } else {
            EXPECT_FALSE(found) << c.mask;
        }
    }
}

TEST_F(RaycastTest, StopsAtTheMaximumDistance)
{
    Box("Box", {0, 0, 0}); // front face at distance 9.5
    // The limit is inclusive: 9.49 ends just short of the face and 9.5 just reaches it.
    EXPECT_FALSE(Physics::Raycast(Forward(), 9.49f));
    EXPECT_TRUE(Physics::Raycast(Forward(), 9.5f));
    // Zero and negative limits find nothing; they don't stand for "unlimited".
    EXPECT_FALSE(Physics::Raycast(Forward(), 0.0f));
    EXPECT_FALSE(Physics::Raycast(Forward(), -1.0f));
    RaycastHit hit;
    // Front face at z 29.5. The rays below start at z = 1, past the back face of "Box" at 0.5, so
    // this face is 28.5 ahead: within 40 but not within 20.
    Box("Beyond", {0, 0, 30});
    EXPECT_TRUE(Physics::Raycast(Ray({0, 0, 1}, {0, 0, 1}), hit, 40.0f));
    EXPECT_EQ(hit.GameObject()->Name(), "Beyond"); // the ray starts inside "Box": not a hit
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 1}, {0, 0, 1}), hit, 20.0f));
}

TEST_F(RaycastTest, InactiveObjectsAndDisabledCollidersAreNotHit)
{
    BoxCollider& box = Box("Box", {0, 0, 0});
    SceneObject* parent = GetEngine().CreateObject("Parent");
    BoxCollider& child = Box("Child", {0, 0, 3});
    child.GetTransform().SetParent(&parent->GetTransform());
    RaycastHit hit;

    // Switching off the object takes out its collider, and the ray goes on to the child behind it.
    box.GameObject().SetActive(false);
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_EQ(hit.collider, &child);
    parent->SetActive(false); // inactive through its parent
    EXPECT_FALSE(Physics::Raycast(Forward()));
    parent->SetActive(true);
    // The parent is active again, so now it is the collider's own switch alone that hides it.
    child.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Forward()));
    box.GameObject().SetActive(true);
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_EQ(hit.collider, &box);
    // Only "Box" counts: the child's object is active, but its collider is still disabled.
    EXPECT_EQ(Physics::ActiveColliders().size(), 1u);
}

TEST_F(RaycastTest, DestroyedCollidersAreNotHit)
{
    BoxCollider& box = Box("Box", {0, 0, 0});
    Box("Behind", {0, 0, 4});
    // Destroys just the collider component, not its object. The reference box must not be used
    // after this.
    GetEngine().DestroyImmediate(&box);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_EQ(hit.GameObject()->Name(), "Behind");
    // Destroying the object takes its collider along, which also leaves the pointers in hit stale.
    GetEngine().DestroyImmediate(hit.GameObject());
    EXPECT_FALSE(Physics::Raycast(Forward()));
    EXPECT_TRUE(Physics::ActiveColliders().empty());
}

TEST_F(RaycastTest, BoxCollidersFollowTheirObject)
{
    BoxCollider& box = Box("Box", {0, 0, 0});
    box.SetCenter({0, 0, 1});
    box.SetSize({2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_NEAR(hit.point.z, 0.0f, 1e-5f); // centre z 1, half size 1

    // Moved: the box goes with its object.
    box.GetTransform().SetPosition({5, 0, 0});
    // The box now spans x 4 to 6, so the ray at x = 0 misses it.
    EXPECT_FALSE(Physics::Raycast(Forward()));
    ASSERT_TRUE(Physics::Raycast(Forward(5.0f), hit));
    EXPECT_NEAR(hit.point.z, 0.0f, 1e-5f);

    // Rotated a quarter turn about y: the centre offset (0, 0, 1) now points along +x.
    box.GetTransform().SetEulerAngles({0, 90, 0});
    // The world centre is (5, 0, 0) + (1, 0, 0) = (6, 0, 0), so the box spans z −1 to 1 and its
    // front face is at −1.
    ASSERT_TRUE(Physics::Raycast(Forward(6.0f), hit));
    EXPECT_NEAR(hit.point.z, -1.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);

    // Scaled through a parent: sizes and offsets scale too.
    SceneObject* parent = GetEngine().CreateObject("Parent");
    parent->GetTransform().SetLocalScale({1, 1, 3});
    box.GetTransform().SetParent(&parent->GetTransform(), false);
    // Clears the earlier move and turn, so that the parent's scale is all that acts on the box.
    box.GetTransform().SetLocalPosition({0, 0, 0});
    box.GetTransform().SetLocalRotation(Quaternion(1, 0, 0, 0));
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_NEAR(hit.point.z, 0.0f, 1e-5f); // (centre 1 − half 1) × 3
    // Shot from behind to reach the far face: 20 − 6 = 14 away, with the normal along +z, against
    // the ray.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 20}, {0, 0, -1}), hit));
    EXPECT_NEAR(hit.point.z, 6.0f, 1e-5f); // (1 + 1) × 3
    EXPECT_NEAR(hit.normal.z, 1.0f, 1e-5f);
    EXPECT_NEAR(hit.distance, 14.0f, 1e-4f);

    // A box collider's world bounds follow as well.
    const Bounds b = box.Bounds();
    EXPECT_NEAR(b.Min().z, 0.0f, 1e-5f);
    EXPECT_NEAR(b.Max().z, 6.0f, 1e-5f);
}

TEST_F(RaycastTest, AZeroScaleHidesTheCollider)
{
    BoxCollider& box = Box("Box", {0, 0, 0});
    // Flattened to a sheet in the plane y = 0, where the ray itself runs, and still there must be
    // no hit.
    box.GetTransform().SetLocalScale({1, 0, 1});
    EXPECT_FALSE(Physics::Raycast(Forward()));
}

TEST_F(RaycastTest, BoxAndMeshCollidersCompeteForTheNearestHit)
{
    auto quad = std::make_shared<Mesh>("Wall");
    quad->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    // Both triangles are wound so that the cross product of their edges points to −z, towards the
    // start of the ray.
    quad->SetTriangles({0, 1, 2, 0, 2, 3});
    SceneObject* wall = GetEngine().CreateObject("Wall");
    wall->GetTransform().SetPosition({0, 0, 2});
    wall->AddComponent<MeshCollider>(quad);
    // Front face at z 3.5: behind the wall at z 2, but in front of it once the wall moves to z 6.
    Box("Box", {0, 0, 4});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_EQ(hit.GameObject()->Name(), "Wall");
    wall->GetTransform().SetPosition({0, 0, 6});
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_EQ(hit.GameObject()->Name(), "Box");
}

} // namespace
} // namespace voralind
