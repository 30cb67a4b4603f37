// The furniture meshes made by code: lathe bodies and boxes, with outward normals.
#include "scenes/workshop/MeshShapes.h"

#include <gtest/gtest.h>

namespace voralind {
namespace {

TEST(MeshShapesTest, ALatheRevolvesItsProfileWithNormalsFacingOut)
{
    // Radius 0.5, from y = 0 to y = 2, in 32 segments. The bounds are given as half sizes, so y
    // has an extent of 1 around a centre of 1.
    const MeshPtr mesh = MeshShapes::Cylinder("c", 0.5f, 0.0f, 2.0f, 32);
    EXPECT_NEAR(mesh->Bounds().extents.x, 0.5f, 1e-4f);
    EXPECT_NEAR(mesh->Bounds().extents.y, 1.0f, 1e-4f);
    EXPECT_NEAR(mesh->Bounds().center.y, 1.0f, 1e-4f);
    ASSERT_TRUE(mesh->HasNormals());
    ASSERT_TRUE(mesh->HasUv());
    int side = 0;
    int top = 0;
    int bottom = 0;
    for (int i = 0; i < mesh->VertexCount(); ++i) {
        const Vector3 v = mesh->Vertices()[size_t(i)];
        const Vector3 n = mesh->Normals()[size_t(i)];
        const float r = std::hypot(v.x, v.z);
        // Only the two ends are looked at; points between them would add nothing about the lid and
        // the base.
        if (v.y > 0.01f && v.y < 1.99f) {
            continue;
        }
        // Rim points appear more than once, with a sideways normal for the wall and an upright one
        // for the lid or base, so the normal sorts them. The radius check also keeps the division
        // by r away from zero.
        if (r > 0.49f && std::fabs(n.y) < 0.1f) {
            ++side;
            EXPECT_GT(glm::dot(n, Vector3(v.x, 0.0f, v.z) / r), 0.99f) << "out of the side";
        } else if (n.y > 0.99f) {
            ++top;
            EXPECT_NEAR(v.y, 2.0f, 1e-5f);
        } else if (n.y < -0.99f) {
            ++bottom;
            EXPECT_NEAR(v.y, 0.0f, 1e-5f);
        }
    }
    // Without these counts the test would pass if no vertex reached one of the branches.
    EXPECT_GT(side, 0);
    EXPECT_GT(top, 0) << "the repeated rim points keep the lid flat";
    EXPECT_GT(bottom, 0);
}

TEST(MeshShapesTest, ABoxHasFlatFacesOfItsSize)
{
    const MeshPtr box = MeshShapes::Box("b", {2.0f, 1.0f, 4.0f});
    // Six faces with four corners of their own, since shared corners could not have flat normals,
    // and two triangles for each face.
    EXPECT_EQ(box->VertexCount(), 24);
    EXPECT_EQ(box->TriangleCount(), 12);
    EXPECT_EQ(box->Bounds().extents, Vector3(1.0f, 0.5f, 2.0f));
    for (int i = 0; i < box->VertexCount(); ++i) {
        const Vector3 v = box->Vertices()[size_t(i)];
        const Vector3 n = box->Normals()[size_t(i)];
        // The distance from the centre to the face a vertex belongs to. On the -x face both x
        // values are negative, so the product is 1, the half size in x.
        EXPECT_NEAR(glm::dot(v, n), glm::dot(glm::abs(n), Vector3(1.0f, 0.5f, 2.0f)), 1e-5f) << "on its face";
    }
}

TEST(MeshShapesTest, ATiledBoxRepeatsItsTextureByFaceSize)
{
    // 0.5 units a tile: the 2 × 1 face facing -z spans 4 × 2 tiles, the 4 × 1 side 8 × 2.
    const MeshPtr tiled = MeshShapes::Box("t", {2.0f, 1.0f, 4.0f}, 0.5f);
    // The same box without a tile size: its texture coordinates cover each face once, so they
    // serve as the base to be scaled.
    const MeshPtr whole = MeshShapes::Box("w", {2.0f, 1.0f, 4.0f});
    ASSERT_EQ(tiled->VertexCount(), whole->VertexCount());
    for (int i = 0; i < tiled->VertexCount(); ++i) {
        const Vector3 n = tiled->Normals()[size_t(i)];
        // The axis of the normal picks the face, and each span is face size / 0.5: an x face is 4
        // deep and 1 high, so 8 × 2; a y face is 2 wide and 4 deep, so 4 × 8. Comparing with
        // exactly zero works because the box's normals lie along the axes.
        const Vector2 span = n.x != 0.0f   ? Vector2(8.0f, 2.0f)
                             : n.y != 0.0f ? Vector2(4.0f, 8.0f)
                                           : Vector2(4.0f, 2.0f);
        EXPECT_EQ(tiled->Vertices()[size_t(i)], whole->Vertices()[size_t(i)]);
        EXPECT_EQ(tiled->Uv()[size_t(i)], whole->Uv()[size_t(i)] * span) << "vertex " << i;
    }
}

TEST(MeshShapesTest, ACurlLeavesItsRootFlatAndRollsUpTowardsItsTip)
{
    // Width 0.05, thickness 0.006, length 0.1, three quarters of a turn, 24 steps. That makes 25
    // stations, so the tip's pair of vertices starts at index 2 * 24.
    const MeshPtr curl = MeshShapes::Curl("c", 0.05f, 0.006f, 0.1f, 0.75f, 24);
    ASSERT_GT(curl->VertexCount(), 0);
    ASSERT_EQ(curl->Normals().size(), size_t(curl->VertexCount()));
    // The top strip comes first: two vertices per station, root to tip.
    const auto& v = curl->Vertices();
    const auto& n = curl->Normals();
    EXPECT_NEAR(v[0].z, 0.0f, 1e-5f);
    EXPECT_NEAR(v[0].y, 0.003f, 1e-5f) << "half the thickness over the root";
    EXPECT_GT(n[0].y, 0.999f) << "flat at the root";
    EXPECT_NEAR(v[1].x - v[0].x, 0.05f, 1e-5f);
    // Three quarters of a turn: at the tip the top faces forwards, the ribbon heads down.
    const Vector3 tipNormal = n[2 * 24];
    // The normal starts upwards and turns with the ribbon: backwards after a quarter, down after a
    // half, forwards after three quarters.
    EXPECT_NEAR(tipNormal.z, 1.0f, 1e-3f);
    EXPECT_LT(v[2 * 24 + 1].x - v[2 * 24].x, 0.05f) << "narrower at the tip";
    EXPECT_GT(curl->Bounds().extents.y, 0.01f) << "it stands up off the clay";
    EXPECT_LT(curl->Bounds().Max().z, 0.1f) << "rolled up, shorter than its length";
    for (size_t t = 0; t + 2 < curl->Triangles().size(); t += 3) {
        const uint32_t a = curl->Triangles()[t];
        // The cross product follows the order of the corners, so this checks the winding; a
        // triangle wound the other way would vanish with back faces culled.
        const Vector3 face = glm::cross(v[curl->Triangles()[t + 1]] - v[a], v[curl->Triangles()[t + 2]] - v[a]);
        // A triangle without area has no direction to check.
        if (glm::length(face) > 1e-12f) {
            EXPECT_GT(glm::dot(face, n[a]), 0.0f) << "triangle " << t / 3 << " faces along its normal";
        }
    }
}

TEST(MeshShapesTest, ATooShortProfileMakesAnEmptyMesh)
{
    // One point gives no segment to revolve. The result is an empty mesh and not null, so callers
    // can ask it for its counts.
    EXPECT_EQ(MeshShapes::Lathe("x", {{1.0f, 0.0f}})->VertexCount(), 0);
}

} // namespace
} // namespace voralind
