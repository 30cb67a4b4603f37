// SkinnedMeshRenderer: blend-shape weights by index, the light mesh and baking the
// deformed shape.
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/support/GameTest.h"

#include <gtest/gtest.h>

namespace voralind {
namespace {

// A strip of two quads with two sub-meshes and two shapes: "raise" lifts the far edge,
// "widen" pushes the x = 2 vertices outwards.
MeshPtr Strip()
{
    auto mesh = std::make_shared<Mesh>("Strip");
    mesh->SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {2, 0, 1}, {2, 0, 0}});
    mesh->SetUv({{0, 0}, {0, 1}, {0.5f, 1}, {0.5f, 0}, {1, 1}, {1, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    // The second quad reuses vertices 2 and 3 of the first, so the sub-meshes have separate
    // triangles but share an edge.
    mesh->SetTriangles({3, 2, 4, 3, 4, 5}, 1);
    mesh->RecalculateNormals();
    std::vector<Vector3> raise(6, Vector3(0.0f));
    // Vertices 1, 2 and 4 are the ones with z = 1.
    raise[1] = raise[2] = raise[4] = {0, 1, 0};
    // The normal deltas cover all six vertices, including those the shape does not move, so
    // normals tilt even where positions stay.
    std::vector<Vector3> raiseNormals(6, Vector3(0, 0, -0.5f));
    mesh->AddBlendShape("raise", raise, raiseNormals);
    std::vector<Vector3> widen(6, Vector3(0.0f));
    // Vertices 4 and 5 are the ones with x = 2. This shape gets no normal deltas.
    widen[4] = widen[5] = {1, 0, 0};
    mesh->AddBlendShape("widen", widen);
    return mesh;
}

class SkinnedMeshRendererTest : public testing::GameTest {
protected:
    // Puts a renderer on a new object in the fixture's engine and returns a reference to the
    // component. The mesh may be null, which the last test uses.
    SkinnedMeshRenderer& MakeRenderer(MeshPtr mesh)
    {
        SceneObject* object = GetEngine().CreateObject("Plate");
        return *object->AddComponent<SkinnedMeshRenderer>(std::move(mesh));
    }
};

TEST_F(SkinnedMeshRendererTest, WeightsAreSetAndReadByIndex)
{
    SkinnedMeshRenderer& r = MakeRenderer(Strip());
    EXPECT_EQ(r.BlendShapeCount(), 2);
    EXPECT_EQ(r.GetBlendShapeWeight(0), 0.0f);
    r.SetBlendShapeWeight(1, 40.0f);
    EXPECT_EQ(r.GetBlendShapeWeight(1), 40.0f);
    EXPECT_EQ(r.GetBlendShapeWeight(0), 0.0f);
    // Weights are clamped when they are set, so reading gives back 100 and not 130; likewise -5
    // below reads as 0.
    r.SetBlendShapeWeight(0, 130.0f);
    EXPECT_EQ(r.GetBlendShapeWeight(0), 100.0f);
    r.SetBlendShapeWeight(0, -5.0f);
    EXPECT_EQ(r.GetBlendShapeWeight(0), 0.0f);
}

TEST_F(SkinnedMeshRendererTest, BadIndicesWarnAndChangeNothing)
{
    SkinnedMeshRenderer& r = MakeRenderer(Strip());
    // Taken before the bad calls, so that any change they made to the shape would show.
    const uint64_t version = r.ShapeVersion();
    // With two shapes, 2 is the first index past the end.
    r.SetBlendShapeWeight(2, 50.0f);
    r.SetBlendShapeWeight(-1, 50.0f);
    EXPECT_EQ(r.GetBlendShapeWeight(5), 0.0f);
    // Two refused writes and one refused read: reading a bad index warns too, and returns 0.
    EXPECT_EQ(_log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "no blend shape 2"));
    EXPECT_EQ(r.ShapeVersion(), version);
    EXPECT_EQ(r.BlendShapeWeights(), (std::vector<float>{0.0f, 0.0f}));
}

TEST_F(SkinnedMeshRendererTest, ALightMeshIsDrawnUpToItsSpanOnlyWhenItsShapesMatch)
{
    SkinnedMeshRenderer& r = MakeRenderer(Strip());
    // Without a light mesh even a span of 0 is drawn with the full mesh.
    EXPECT_FALSE(r.DrawsLodMesh(0.0f)) << "none set";

    const MeshPtr light = Strip();
    r.SetLodMesh(light, 300.0f);
    EXPECT_EQ(r.LodMesh(), light);
    // The limit is inclusive: 300 still uses the light mesh and 301 does not.
    EXPECT_TRUE(r.DrawsLodMesh(120.0f));
    EXPECT_TRUE(r.DrawsLodMesh(300.0f));
    EXPECT_FALSE(r.DrawsLodMesh(301.0f));
    EXPECT_TRUE(_log.Entries().empty());

    auto unshaped = std::make_shared<Mesh>("Flat");
    unshaped->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    unshaped->SetTriangles({0, 1, 2});
    // A refused mesh does not leave the earlier one in place. The accepted light mesh from above
    // is dropped as well, so LodMesh() is null afterwards.
    r.SetLodMesh(unshaped, 300.0f);
    EXPECT_EQ(r.LodMesh(), nullptr) << "its weights would not fit it";
    EXPECT_FALSE(r.DrawsLodMesh(10.0f));
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "\"Flat\" has 0 blend shapes"));

    // Set again first, so that the null in the next line has something to clear.
    r.SetLodMesh(light, 300.0f);
    r.SetLodMesh(nullptr, 300.0f);
    EXPECT_FALSE(r.DrawsLodMesh(10.0f)) << "cleared";
}

TEST_F(SkinnedMeshRendererTest, ShapesAddedToASharedMeshStartAtZero)
{
    MeshPtr mesh = Strip();
    // The test keeps its own pointer to the mesh, so the shape added below changes the mesh the
    // renderer is already using.
    SkinnedMeshRenderer& r = MakeRenderer(mesh);
    r.SetBlendShapeWeight(1, 60.0f);
    mesh->AddBlendShape("late", std::vector<Vector3>(6, Vector3(0, 0, 1)));
    EXPECT_EQ(r.BlendShapeCount(), 3);
    // The renderer's list of weights was made for two shapes. The new index reads as zero without
    // a warning being needed, and the weight set earlier keeps its place.
    EXPECT_EQ(r.GetBlendShapeWeight(2), 0.0f);
    EXPECT_EQ(r.GetBlendShapeWeight(1), 60.0f);
}

TEST_F(SkinnedMeshRendererTest, BakedMeshEqualsTheDeformedShape)
{
    MeshPtr mesh = Strip();
    SkinnedMeshRenderer& r = MakeRenderer(mesh);
    r.SetBlendShapeWeight(0, 50.0f);
    r.SetBlendShapeWeight(1, 100.0f);
    const MeshPtr baked = r.BakeMesh();

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    // Evaluates the same weights directly on the source mesh, so the bake is compared with the
    // mesh's own result for positions and normals.
    mesh->EvaluateBlendShapes(r.BlendShapeWeights(), vertices, normals);
    EXPECT_EQ(baked->Vertices(), vertices);
    EXPECT_EQ(baked->Normals(), normals);
    EXPECT_EQ(baked->Vertices()[4], Vector3(3.0f, 0.5f, 1.0f)); // raised by half, widened fully
    // Neither shape moves vertex 0.
    EXPECT_EQ(baked->Vertices()[0], Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(baked->Uv(), mesh->Uv());
    ASSERT_EQ(baked->SubMeshCount(), 2);
    EXPECT_EQ(baked->GetTriangles(0), mesh->GetTriangles(0));
    EXPECT_EQ(baked->GetTriangles(1), mesh->GetTriangles(1));
    // The deformation is already in the baked vertices. Keeping the shapes would allow it to be
    // applied a second time.
    EXPECT_EQ(baked->BlendShapeCount(), 0);
    EXPECT_NE(baked->Id(), mesh->Id());
    // The source mesh is untouched.
    EXPECT_EQ(mesh->Vertices()[4], Vector3(2.0f, 0.0f, 1.0f));
}

TEST_F(SkinnedMeshRendererTest, BakingIntoAMeshReplacesItsContents)
{
    SkinnedMeshRenderer& r = MakeRenderer(Strip());
    r.SetBlendShapeWeight(0, 100.0f);
    Mesh target("Old");
    // The old contents differ from the strip in vertex count and shapes, so anything left over
    // would be noticed. The shape has one delta to match the one vertex.
    target.SetVertices({{9, 9, 9}});
    target.AddBlendShape("x", {{1, 1, 1}});
    // Read after the setup above, so the increase checked below comes from the bake.
    const uint64_t version = target.Version();
    r.BakeMesh(target);
    EXPECT_EQ(target.VertexCount(), 6);
    EXPECT_EQ(target.BlendShapeCount(), 0);
    EXPECT_GT(target.Version(), version);
    // Vertex 2 starts at (1, 0, 1) and "raise" at full weight adds 1 in y.
    EXPECT_EQ(target.Vertices()[2], Vector3(1, 1, 1));
}

TEST_F(SkinnedMeshRendererTest, BakingWithoutAMeshGivesAnEmptyMesh)
{
    SkinnedMeshRenderer& r = MakeRenderer(nullptr);
    EXPECT_EQ(r.BlendShapeCount(), 0);
    // The result is a mesh without vertices, not a null pointer.
    EXPECT_EQ(r.BakeMesh()->VertexCount(), 0);
}

} // namespace
} // namespace voralind
