// MeshCollider: hits on triangles with interpolated texture coordinates, the hierarchy
// rebuilt when the mesh changes, casts against a baked blend-shape mesh, and no ray
// slipping through an edge two triangles share.
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/support/GameTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

namespace voralind {
namespace {

// A unit square in the xz plane at y = 0, texture coordinates u = x, v = z.
MeshPtr Square(int cells)
{
    auto mesh = std::make_shared<Mesh>("Square");
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            v.push_back({float(x) / cells, 0.0f, float(z) / cells});
            uv.push_back({float(x) / cells, float(z) / cells});
        }
    }
    std::vector<uint32_t> t;
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            const uint32_t a = uint32_t(z * (cells + 1) + x);
            const uint32_t b = a + 1;
            const uint32_t c = a + uint32_t(cells + 1);
            const uint32_t d = c + 1;
            t.insert(t.end(), {a, c, d, a, d, b});
        }
    }
    mesh->SetVertices(std::move(v));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(t));
    return mesh;
}

// A shallow bowl turned on a lathe around (0, 0, -0.85): rings of vertices joined by
// radial edges, some of them lying exactly in the x = 0 plane.
MeshPtr Bowl(int segments, int rings)
{
    auto mesh = std::make_shared<Mesh>("Bowl");
    std::vector<Vector3> v{{0.0f, 0.0f, -0.85f}};
    for (int r = 1; r <= rings; ++r) {
        const float radius = 0.45f * float(r) / float(rings);
        for (int s = 0; s < segments; ++s) {
            const float a = 2.0f * 3.14159265f * float(s) / float(segments);
            v.push_back({radius * std::cos(a), 0.6f * radius * radius, -0.85f + radius * std::sin(a)});
        }
    }
    std::vector<uint32_t> t;
    for (int s = 0; s < segments; ++s) {
        t.insert(t.end(), {0u, uint32_t(1 + s), uint32_t(1 + (s + 1) % segments)});
    }
    for (int r = 1; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = uint32_t(1 + (r - 1) * segments + s);
            const uint32_t b = uint32_t(1 + (r - 1) * segments + (s + 1) % segments);
            t.insert(t.end(), {a, a + uint32_t(segments), b + uint32_t(segments), a, b + uint32_t(segments), b});
        }
    }
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(std::move(t));
    return mesh;
}

class MeshColliderTest : public testing::GameTest {
protected:
    MeshCollider& Make(MeshPtr mesh, int layer = LayerMask::Tarelkas)
    {
        SceneObject* o = GetEngine().CreateObject("Plate");
        o->SetLayer(layer);
        return *o->AddComponent<MeshCollider>(std::move(mesh));
    }
    static Ray Down(float x, float z) { return Ray({x, 5.0f, z}, {0, -1, 0}); }
};

TEST_F(MeshColliderTest, HitsCarryTheInterpolatedTextureCoordinate)
{
    Make(Square(8));
    for (const Vector2 p : {Vector2(0.3f, 0.7f), Vector2(0.51f, 0.02f), Vector2(0.99f, 0.99f), Vector2(0.125f, 0.5f)}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Down(p.x, p.y), hit, 10.0f, LayerMask::Bit(LayerMask::Tarelkas)));
        EXPECT_NEAR(hit.textureCoord.x, p.x, 1e-5f);
        EXPECT_NEAR(hit.textureCoord.y, p.y, 1e-5f);
        EXPECT_NEAR(hit.distance, 5.0f, 1e-5f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
        EXPECT_GE(hit.triangleIndex, 0);
        EXPECT_LT(hit.triangleIndex, 128);
        EXPECT_NEAR(hit.barycentricCoordinate.x + hit.barycentricCoordinate.y + hit.barycentricCoordinate.z, 1.0f, 1e-5f);
    }
    EXPECT_FALSE(Physics::Raycast(Down(1.2f, 0.5f), 10.0f));
}

TEST_F(MeshColliderTest, BothSidesAreHitAndNormalsFaceTheRay)
{
    Make(Square(2));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0.4f, -3.0f, 0.4f}, {0, 1, 0}), hit, 10.0f));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.x, 0.4f, 1e-5f);
}

TEST_F(MeshColliderTest, FollowsItsObjectsTransform)
{
    MeshCollider& c = Make(Square(4));
    c.GetTransform().SetPosition({10, 1, 0});
    c.GetTransform().SetLocalScale({2, 1, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Down(11.0f, 0.5f), hit, 10.0f));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.x, 0.5f, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.y, 0.25f, 1e-5f);
    // Tilted a quarter turn about x: the square stands upright across the z axis.
    c.GetTransform().SetEulerAngles({90, 0, 0});
    ASSERT_TRUE(Physics::Raycast(Ray({11.0f, 0.5f, -5.0f}, {0, 0, 1}), hit, 10.0f));
    EXPECT_NEAR(std::fabs(hit.normal.z), 1.0f, 1e-5f);
    EXPECT_LT(hit.normal.z, 0.0f); // towards the ray's origin
}

TEST_F(MeshColliderTest, RebuildsWhenTheMeshChanges)
{
    MeshPtr mesh = Square(4);
    MeshCollider& c = Make(mesh);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Down(0.5f, 0.5f), hit, 10.0f));
    const auto firstTree = c.Bvh();
    EXPECT_EQ(c.Bvh(), firstTree); // unchanged mesh: kept

    // Lift the mesh in place: the next cast hits the new shape.
    std::vector<Vector3> lifted = mesh->Vertices();
    for (Vector3& v : lifted) {
        v.y += 2.0f;
    }
    mesh->SetVertices(lifted);
    ASSERT_TRUE(Physics::Raycast(Down(0.5f, 0.5f), hit, 10.0f));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-5f);
    EXPECT_NE(c.Bvh(), firstTree);

    // A different mesh.
    auto small = Square(1);
    std::vector<Vector3> v = small->Vertices();
    for (Vector3& p : v) {
        p *= 0.25f;
    }
    small->SetVertices(v);
    c.SetSharedMesh(small);
    EXPECT_FALSE(Physics::Raycast(Down(0.5f, 0.5f), 10.0f));
    ASSERT_TRUE(Physics::Raycast(Down(0.2f, 0.1f), hit, 10.0f));
    EXPECT_NEAR(hit.textureCoord.x, 0.8f, 1e-5f);

    c.SetSharedMesh(nullptr);
    EXPECT_FALSE(Physics::Raycast(Down(0.2f, 0.1f), 10.0f));
}

TEST_F(MeshColliderTest, MeshesWithoutTextureCoordinatesGiveZero)
{
    MeshPtr mesh = Square(2);
    mesh->SetUv({});
    Make(mesh);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Down(0.3f, 0.3f), hit, 10.0f));
    EXPECT_EQ(hit.textureCoord, Vector2(0.0f));
}

// The plate's flow: mold with blend shapes, bake, give the baked mesh to the collider;
// casts then hit the molded shape and return its texture coordinates.
TEST_F(MeshColliderTest, CastsAgainstABakedMeshHitTheDeformedShape)
{
    MeshPtr mesh = Square(10);
    std::vector<Vector3> dome(size_t(mesh->VertexCount()));
    for (size_t i = 0; i < dome.size(); ++i) {
        const Vector3 p = mesh->Vertices()[i];
        dome[i] = {0.0f, 1.0f - 2.0f * ((p.x - 0.5f) * (p.x - 0.5f) + (p.z - 0.5f) * (p.z - 0.5f)), 0.0f};
    }
    mesh->AddBlendShape("dome", dome);
    SceneObject* plate = GetEngine().CreateObject("Plate");
    plate->SetLayer(LayerMask::Tarelkas);
    auto* renderer = plate->AddComponent<SkinnedMeshRenderer>(mesh);
    auto* collider = plate->AddComponent<MeshCollider>();
    renderer->SetBlendShapeWeight(0, 50.0f);
    const MeshPtr baked = renderer->BakeMesh();
    collider->SetSharedMesh(baked);

    for (const Vector2 p : {Vector2(0.5f, 0.5f), Vector2(0.3f, 0.6f), Vector2(0.05f, 0.95f)}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Down(p.x, p.y), hit, 10.0f, LayerMask::Bit(LayerMask::Tarelkas)));
        // The baked triangle under the point, interpolated: the dome at half weight.
        const int tri = hit.triangleIndex;
        const std::vector<uint32_t> indices = baked->Triangles();
        const Vector3 b = hit.barycentricCoordinate;
        const Vector3 expectedPoint = baked->Vertices()[indices[size_t(tri) * 3]] * b.x +
                                      baked->Vertices()[indices[size_t(tri) * 3 + 1]] * b.y +
                                      baked->Vertices()[indices[size_t(tri) * 3 + 2]] * b.z;
        EXPECT_NEAR(hit.point.y, expectedPoint.y, 1e-5f);
        EXPECT_GT(hit.point.y, 0.05f); // above the flat base
        const Vector2 expectedUv = baked->Uv()[indices[size_t(tri) * 3]] * b.x +
                                   baked->Uv()[indices[size_t(tri) * 3 + 1]] * b.y +
                                   baked->Uv()[indices[size_t(tri) * 3 + 2]] * b.z;
        EXPECT_NEAR(hit.textureCoord.x, expectedUv.x, 1e-5f);
        EXPECT_NEAR(hit.textureCoord.y, expectedUv.y, 1e-5f);
        EXPECT_NEAR(hit.textureCoord.x, p.x, 1e-4f); // straight down: uv follows x and z
        EXPECT_NEAR(hit.textureCoord.y, p.y, 1e-4f);
    }
    // The dome's top sits at half its height.
    RaycastHit top;
    ASSERT_TRUE(Physics::Raycast(Down(0.5f, 0.5f), top, 10.0f));
    EXPECT_NEAR(top.point.y, 0.5f, 1e-5f);
}

// The hierarchy finds what testing every triangle finds, on a bumpy mesh from every side.
TEST_F(MeshColliderTest, TheHierarchyAgreesWithTestingEveryTriangle)
{
    MeshPtr mesh = Square(24);
    std::vector<Vector3> v = mesh->Vertices();
    for (Vector3& p : v) {
        p.y = 0.1f * std::sin(p.x * 17.0f) * std::cos(p.z * 11.0f);
    }
    mesh->SetVertices(v);
    const MeshBvh bvh(*mesh);
    EXPECT_EQ(bvh.TriangleCount(), mesh->TriangleCount());
    const std::vector<uint32_t> indices = mesh->Triangles();
    std::mt19937 rng(2);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    int hits = 0;
    for (int k = 0; k < 500; ++k) {
        const Vector3 origin(0.5f + unit(rng), 0.6f * unit(rng), 0.5f + unit(rng));
        const Vector3 toward(0.5f + 0.5f * unit(rng), 0.05f * unit(rng), 0.5f + 0.5f * unit(rng));
        const Vector3 dir = glm::normalize(toward - origin);
        float bruteBest = 100.0f;
        for (size_t t = 0; t < indices.size(); t += 3) {
            const Vector3 a = v[indices[t]];
            const Vector3 e1 = v[indices[t + 1]] - a;
            const Vector3 e2 = v[indices[t + 2]] - a;
            const Vector3 p = glm::cross(dir, e2);
            const float det = glm::dot(e1, p);
            if (det == 0.0f) {
                continue;
            }
            const Vector3 s = origin - a;
            const float u = glm::dot(s, p) / det;
            const Vector3 q = glm::cross(s, e1);
            const float w = glm::dot(dir, q) / det;
            const float dist = glm::dot(e2, q) / det;
            if (u >= 0 && w >= 0 && u + w <= 1 && dist >= 0 && dist < bruteBest) {
                bruteBest = dist;
            }
        }
        MeshBvhHit h;
        const bool found = bvh.Raycast(origin, dir, 0.0f, 100.0f, h);
        EXPECT_EQ(found, bruteBest < 100.0f) << k;
        if (found) {
            ++hits;
            EXPECT_NEAR(h.t, bruteBest, 1e-4f) << k;
        }
    }
    EXPECT_GT(hits, 100); // the rays were aimed at the mesh
}

// A stage change moves the plate's vertices but keeps its triangles: the tree is refitted,
// and must find exactly what a tree built afresh on the new shape finds.
TEST_F(MeshColliderTest, ARefittedHierarchyFindsWhatAFreshBuildFinds)
{
    MeshPtr mesh = Square(24);
    const MeshBvh flat(*mesh);
    std::vector<Vector3> v = mesh->Vertices();
    std::vector<Vector2> uv = mesh->Uv();
    for (size_t i = 0; i < v.size(); ++i) {
        v[i].y = 0.2f * std::sin(v[i].x * 13.0f) * std::cos(v[i].z * 9.0f);
        v[i].x += 0.03f * std::sin(v[i].z * 7.0f); // sideways too, so boxes must grow and shrink
        uv[i] = uv[i] * 0.5f;
    }
    mesh->SetVertices(v);
    mesh->SetUv(uv);
    const std::shared_ptr<const MeshBvh> refit = flat.Refitted(*mesh);
    ASSERT_NE(refit, nullptr);
    EXPECT_EQ(refit->MeshVersion(), mesh->Version());
    EXPECT_EQ(refit->NodeCount(), flat.NodeCount()) << "the same tree, not a new one";
    const MeshBvh fresh(*mesh);
    EXPECT_NEAR(refit->RootBounds().Max().y, fresh.RootBounds().Max().y, 1e-6f);

    std::mt19937 rng(5);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    int hits = 0;
    for (int k = 0; k < 500; ++k) {
        const Vector3 origin(0.5f + unit(rng), 0.8f * unit(rng), 0.5f + unit(rng));
        const Vector3 toward(0.5f + 0.5f * unit(rng), 0.1f * unit(rng), 0.5f + 0.5f * unit(rng));
        const Vector3 dir = glm::normalize(toward - origin);
        MeshBvhHit a;
        MeshBvhHit b;
        const bool foundRefit = refit->Raycast(origin, dir, 0.0f, 100.0f, a);
        ASSERT_EQ(foundRefit, fresh.Raycast(origin, dir, 0.0f, 100.0f, b)) << k;
        if (foundRefit) {
            ++hits;
            EXPECT_EQ(a.triangle, b.triangle) << k;
            EXPECT_FLOAT_EQ(a.t, b.t) << k;
            EXPECT_FLOAT_EQ(a.textureCoord.x, b.textureCoord.x) << k;
            EXPECT_FLOAT_EQ(a.textureCoord.y, b.textureCoord.y) << k;
        }
    }
    EXPECT_GT(hits, 100);
}

TEST_F(MeshColliderTest, OtherTrianglesOrAFormerlyFlatOneAreBuiltAfreshNotRefitted)
{
    struct Case {
        const char* name;
        std::function<void(Mesh&)> change;
    };
    const Case cases[] = {
        {"a triangle turned over",
         [](Mesh& m) {
             std::vector<uint32_t> t = m.Triangles();
             std::swap(t[4], t[5]); // the second: the first is the flat one, left out
             m.SetTriangles(std::move(t));
         }},
        {"a triangle fewer",
         [](Mesh& m) {
             std::vector<uint32_t> t = m.Triangles();
             t.resize(t.size() - 3);
             m.SetTriangles(std::move(t));
         }},
        {"a flat triangle that now has an area",
         [](Mesh& m) {
             std::vector<Vector3> v = m.Vertices();
             v[0] = {0.0f, 0.3f, 0.0f}; // the first cell's corner rises out of the line it lay on
             m.SetVertices(std::move(v));
         }},
    };
    for (const Case& c : cases) {
        MeshPtr mesh = Square(3);
        // The first cell's corner on the line of two of its neighbours: one triangle is flat.
        std::vector<Vector3> v = mesh->Vertices();
        v[0] = {1.0f / 6.0f, 0.0f, 1.0f / 3.0f};
        mesh->SetVertices(v);
        const MeshBvh built(*mesh);
        ASSERT_LT(built.TriangleCount(), mesh->TriangleCount()) << "the flat triangle is left out";
        c.change(*mesh);
        EXPECT_EQ(built.Refitted(*mesh), nullptr) << c.name;
    }
    MeshPtr mesh = Square(3);
    MeshCollider& collider = Make(mesh);
    const std::shared_ptr<const MeshBvh> before = collider.Bvh();
    std::vector<Vector3> t = mesh->Vertices();
    t.resize(4);
    mesh->SetVertices(t); // indices now out of range: a rebuild skips them, and nothing breaks
    ASSERT_NE(collider.Bvh(), nullptr);
    EXPECT_NE(collider.Bvh(), before);
    EXPECT_LT(collider.Bvh()->TriangleCount(), before->TriangleCount());
}

TEST_F(MeshColliderTest, RaysAlongAnEdgeBetweenTwoTrianglesHitOneOfThem)
{
    // Rays from high over the centre down to points on the radial edges that lie in the
    // x = 0 plane: shared by two triangles, neither may let the ray through.
    Make(Bowl(64, 24));
    const Vector3 origin(0.0f, 7.8f, -0.85f);
    int missed = 0;
    for (int i = 1; i < 400; ++i) {
        const float radius = 0.43f * float(i) / 400.0f;
        for (const float side : {-1.0f, 1.0f}) {
            const Vector3 target(0.0f, 0.6f * radius * radius, -0.85f + side * radius);
            RaycastHit hit;
            if (!Physics::Raycast(Ray(origin, target - origin), hit, 30.0f, LayerMask::Bit(LayerMask::Tarelkas))) {
                ++missed;
            }
        }
    }
    EXPECT_EQ(missed, 0);
}

} // namespace
} // namespace voralind
