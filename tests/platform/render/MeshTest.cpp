// Mesh: vertex data, sub-meshes, bounds, normals and blend-shape evaluation.
//
// Ideas for future tests: meshes with several hundred shapes; normals on meshes whose
// triangles wind both ways.
#include "platform/core/Log.h"
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

namespace voralind {
namespace {

// A unit quad in the xz plane facing up, two triangles, with texture coordinates.
Mesh Quad()
{
    Mesh mesh("Quad");
    // The third and fourth corners continue round the square, so the two triangles below share the
    // diagonal from vertex 0 to vertex 2. Several tests depend on there being exactly four
    // vertices: index 4 is the first invalid one, and a blend shape needs four deltas.
    mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
    mesh.SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh.SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

TEST(MeshTest, BoundsFollowTheVertices)
{
    Mesh mesh = Quad();
    EXPECT_EQ(mesh.Bounds().Min(), Vector3(0, 0, 0));
    EXPECT_EQ(mesh.Bounds().Max(), Vector3(1, 0, 1));
    // The new set also has four vertices, so the existing triangles and texture coordinates still
    // fit. No single vertex holds the new minimum: x = -2 comes from the first and y = -1 from the
    // second, so the bounds have to be taken axis by axis.
    mesh.SetVertices({{-2, 1, 0}, {3, -1, 5}, {0, 0, 0}, {1, 1, 1}});
    EXPECT_EQ(mesh.Bounds().Min(), Vector3(-2, -1, 0));
    EXPECT_EQ(mesh.Bounds().Max(), Vector3(3, 1, 5));
}

TEST(MeshTest, EveryChangeBumpsTheVersion)
{
    Mesh mesh = Quad();
    uint64_t version = mesh.Version();
    // Each call compares with the version stored by the call before and then stores the current
    // one. An assertion therefore judges just the change made since the previous assertion, and a
    // setter that left the version alone would fail at its own line.
    auto changed = [&] {
        const bool bumped = mesh.Version() > version;
        version = mesh.Version();
        return bumped;
    };
    mesh.SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    EXPECT_TRUE(changed());
    mesh.SetUv({{0, 0}, {0, 0}, {0, 0}, {0, 0}});
    EXPECT_TRUE(changed());
    // Sub-mesh 1 does not exist yet, so this change both adds a sub-mesh and fills it.
    mesh.SetTriangles({0, 1, 2}, 1);
    EXPECT_TRUE(changed());
    mesh.AddBlendShape("lift", std::vector<Vector3>(4, Vector3(0, 1, 0)));
    EXPECT_TRUE(changed());
    mesh.RecalculateNormals();
    EXPECT_TRUE(changed());
}

TEST(MeshTest, CopiesHaveTheirOwnIdentity)
{
    const Mesh mesh = Quad();
    const Mesh copy(mesh);
    // The contents compare equal below, so the id is what tells a copy from its source.
    EXPECT_NE(copy.Id(), mesh.Id());
    EXPECT_EQ(copy.Vertices(), mesh.Vertices());
    EXPECT_EQ(copy.Triangles(), mesh.Triangles());
}

TEST(MeshTest, SubMeshesKeepTheirOwnTriangles)
{
    Mesh mesh = Quad();
    ASSERT_TRUE(mesh.SetTriangles({0, 2, 3}, 2)); // adds sub-mesh 1 (empty) and 2
    EXPECT_EQ(mesh.SubMeshCount(), 3);
    // Adding sub-mesh 2 must leave the six indices of sub-mesh 0 as they were.
    EXPECT_EQ(mesh.GetTriangles(0).size(), 6u);
    EXPECT_TRUE(mesh.GetTriangles(1).empty());
    EXPECT_EQ(mesh.GetTriangles(2), (std::vector<uint32_t>{0, 2, 3}));
    // Reading past the last sub-mesh gives an empty list, whereas writing past it adds sub-meshes.
    EXPECT_TRUE(mesh.GetTriangles(7).empty());
    // Counted over the whole mesh: 6 + 0 + 3 indices make 9, which is 3 triangles.
    EXPECT_EQ(mesh.TriangleCount(), 3);
    // Triangle indices run through the sub-meshes in order.
    EXPECT_EQ(mesh.Triangles(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 0, 2, 3}));
}

TEST(MeshTest, RejectsBadTrianglesWithAnError)
{
    LogCapture log;
    Mesh mesh = Quad();
    // Kept to show that none of the three refused calls below replaces or clears the old
    // triangles.
    const std::vector<uint32_t> before = mesh.GetTriangles(0);
    EXPECT_FALSE(mesh.SetTriangles({0, 1}, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a multiple of 3"));
    // The mesh has vertices 0 to 3, so 4 is the smallest index that is out of range.
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 4}, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "triangle index 4 out of range"));
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 2}, -1));
    EXPECT_EQ(mesh.GetTriangles(0), before);
}

TEST(MeshTest, RecalculatedNormalsFaceTheClockwiseSide)
{
    Mesh mesh = Quad(); // clockwise seen from above (+y)
    mesh.RecalculateNormals();
    ASSERT_TRUE(mesh.HasNormals());
    for (const Vector3& n : mesh.Normals()) {
        // For triangle 0, 1, 2 the edges from vertex 0 are (0, 0, 1) and (1, 0, 1), and their
        // cross product in that order is (0, 1, 0). Swapping two indices of a triangle would turn
        // the result to -y.
        EXPECT_NEAR(n.y, 1.0f, 1e-6f);
    }
}

TEST(MeshTest, RejectsBlendShapesOfTheWrongSize)
{
    LogCapture log;
    Mesh mesh = Quad();
    EXPECT_EQ(mesh.AddBlendShape("short", std::vector<Vector3>(3)), -1);
    // The position deltas fit here and the normal deltas do not. The shape is refused as a whole
    // and not added without its normals.
    EXPECT_EQ(mesh.AddBlendShape("badNormals", std::vector<Vector3>(4), std::vector<Vector3>(2)), -1);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(mesh.BlendShapeCount(), 0);
    // The refused shapes used up no index, so the first accepted one gets 0.
    EXPECT_EQ(mesh.AddBlendShape("ok", std::vector<Vector3>(4)), 0);
    EXPECT_EQ(mesh.GetBlendShapeIndex("ok"), 0);
    EXPECT_EQ(mesh.GetBlendShapeIndex("missing"), -1);
    // Index 1 is one past the only shape; the lookup answers with null.
    EXPECT_EQ(mesh.GetBlendShape(1), nullptr);
}

// Weighted sums of the shapes: weight / 100 of each delta, clamped to 0..100.
TEST(MeshTest, BlendShapesInterpolateByWeight)
{
    Mesh mesh = Quad();
    mesh.SetNormals(std::vector<Vector3>(4, Vector3(0, 1, 0)));
    // This shape has no normal deltas, so it moves vertices and leaves the normals at (0, 1, 0) at
    // any weight.
    mesh.AddBlendShape("lift", std::vector<Vector3>(4, Vector3(0, 2, 0)));
    // At weight 100 the normal becomes (0, 1, 0) + (1, -1, 0) = (1, 0, 0). At 50 the sum is (0.5,
    // 0.5, 0), which is shorter than 1, so the expected value in the table is normalised.
    mesh.AddBlendShape("slide", std::vector<Vector3>(4, Vector3(1, 0, 0)),
                       std::vector<Vector3>(4, Vector3(1, -1, 0)));
    struct Case {
        std::vector<float> weights;
        Vector3 offset;  // of every vertex
        Vector3 normal;  // of every vertex
    };
    // A weight list shorter than the number of shapes counts as zero for the rest, as the empty
    // list and {50} show. For {25, 100}, "lift" adds 0.25 × 2 = 0.5 in y and "slide" adds 1 in x.
    const Case cases[] = {
        {{}, {0, 0, 0}, {0, 1, 0}},
        {{0, 0}, {0, 0, 0}, {0, 1, 0}},
        {{50}, {0, 1, 0}, {0, 1, 0}},
        {{100, 0}, {0, 2, 0}, {0, 1, 0}},
        {{25, 100}, {1, 0.5f, 0}, {1, 0, 0}},
        {{0, 50}, {0.5f, 0, 0}, glm::normalize(Vector3(0.5f, 0.5f, 0))},
        {{150, -10}, {0, 2, 0}, {0, 1, 0}}, // clamped to 100 and 0
    };
    for (const Case& c : cases) {
        // Both lists start empty in every case, so the size checks below show that the evaluation
        // sizes its outputs itself.
        std::vector<Vector3> vertices;
        std::vector<Vector3> normals;
        mesh.EvaluateBlendShapes(c.weights, vertices, normals);
        ASSERT_EQ(vertices.size(), 4u);
        ASSERT_EQ(normals.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            const Vector3 expected = mesh.Vertices()[i] + c.offset;
            EXPECT_NEAR(vertices[i].x, expected.x, 1e-6f);
            EXPECT_NEAR(vertices[i].y, expected.y, 1e-6f);
            EXPECT_NEAR(vertices[i].z, expected.z, 1e-6f);
            EXPECT_NEAR(normals[i].x, c.normal.x, 1e-6f);
            EXPECT_NEAR(normals[i].y, c.normal.y, 1e-6f);
        }
    }
}

} // namespace
} // namespace voralind
