// The furniture meshes made by code: lathe bodies and boxes, with outward normals.
#include "scenes/workshop/MeshShapes.h"

#include <gtest/gtest.h>

namespace voralind {
namespace {

TEST(MeshShapesTest, ALatheRevolvesItsProfileWithNormalsFacingOut)
{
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
        if (v.y > 0.01f && v.y < 1.99f) {
            continue;
        }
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
    EXPECT_GT(side, 0);
    EXPECT_GT(top, 0) << "the repeated rim points keep the lid flat";
    EXPECT_GT(bottom, 0);
}

TEST(MeshShapesTest, ABoxHasFlatFacesOfItsSize)
{
    const MeshPtr box = MeshShapes::Box("b", {2.0f, 1.0f, 4.0f});
    EXPECT_EQ(box->VertexCount(), 24);
    EXPECT_EQ(box->TriangleCount(), 12);
    EXPECT_EQ(box->Bounds().extents, Vector3(1.0f, 0.5f, 2.0f));
    for (int i = 0; i < box->VertexCount(); ++i) {
        const Vector3 v = box->Vertices()[size_t(i)];
        const Vector3 n = box->Normals()[size_t(i)];
        EXPECT_NEAR(glm::dot(v, n), glm::dot(glm::abs(n), Vector3(1.0f, 0.5f, 2.0f)), 1e-5f) << "on its face";
    }
}

TEST(MeshShapesTest, ATooShortProfileMakesAnEmptyMesh)
{
    EXPECT_EQ(MeshShapes::Lathe("x", {{1.0f, 0.0f}})->VertexCount(), 0);
}

} // namespace
} // namespace voralind
