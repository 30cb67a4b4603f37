// Line meshes: the ribbon's vertices, texture coordinates, normals and three
// sub-meshes; closed curves join their last vertex to the first and open ones do not;
// draping onto the plate (missing rays leave points alone); one material copy in
// three slots; the texture scrolling along the line.
#include "platform/physics/Physics.h"
#include "tests/surface/PaintTableTest.h"

namespace voralind::testing {
namespace {

// Gives a RoadBuilder a curve, usually through MakeLine, makes it rebuild or run, then reads back
// the mesh, the material slots or the curve itself. The mesh checks rest on one layout: every path
// point owns a ring of eight consecutive vertices, so point i starts at vertex 8 * i. The two
// static helpers scan raw triangle lists with that layout in mind. Mesh vertices and Bezier points
// are in the line object's own space, while raycasts need world points.
class RoadBuilderTest : public PaintTableTest {
protected:
    static uint32_t MaxIndex(const std::vector<uint32_t>& list)
    {
        // An empty list gives 0, which would pass a "less than" check, so callers check the list
        // sizes as well.
        return list.empty() ? 0 : *std::max_element(list.begin(), list.end());
    }
    // Whether some triangle joins the last vertex's ring to the first's.
    static bool JoinsLastToFirst(const std::vector<uint32_t>& list, uint32_t total)
    {
        for (size_t t = 0; t + 2 < list.size(); t += 3) {
            // The flags start afresh for each triangle, because an open line also touches its
            // first and last rings, only never in one triangle.
            bool low = false;
            bool high = false;
            for (size_t k = 0; k < 3; ++k) {
                // With total = 80 the first ring is 0 to 7 and the last 72 to 79. The curve needs
                // at least three points: with two, an ordinary segment already joins first to
                // last.
                low = low || list[t + k] < 8;
                high = high || list[t + k] >= total - 8;
            }
            if (low && high) {
                return true;
            }
        }
        return false;
    }
};

// An open curve of n points has n - 1 segments. Each adds two triangles to sub-meshes 0 and 1 and
// four to sub-mesh 2, so n = 10 gives 54, 54 and 108 indices.
TEST_F(RoadBuilderTest, AnOpenLineHasNoTrianglesFromItsLastVertexBack)
{
    SceneObject* line = MakeLine({{-0.1f, 0.2f}, {0.1f, 0.2f}});
    line->GetComponent<RoadBuilder>()->PathUpdated(UpdateType::Default);
    const MeshPtr mesh = line->GetComponent<RoadBuilder>()->GetMesh();
    const auto path = line->GetComponent<PathCreator>()->Path();
    const int n = path->NumPoints();
    // These two stop the test on failure, since the index checks below rely on the vertex count
    // and on three sub-meshes being there.
    ASSERT_EQ(mesh->VertexCount(), 8 * n);
    ASSERT_EQ(mesh->SubMeshCount(), 3);
    EXPECT_EQ(mesh->GetTriangles(0).size(), size_t(6 * (n - 1)));
    EXPECT_EQ(mesh->GetTriangles(1).size(), size_t(6 * (n - 1)));
    EXPECT_EQ(mesh->GetTriangles(2).size(), size_t(12 * (n - 1)));
    for (int s = 0; s < 3; ++s) {
        EXPECT_FALSE(JoinsLastToFirst(mesh->GetTriangles(s), uint32_t(8 * n))) << "sub-mesh " << s;
        EXPECT_LT(MaxIndex(mesh->GetTriangles(s)), uint32_t(8 * n));
    }
}

// The closing segment makes n segments instead of n - 1, so n = 10 gives 60, 60 and 120 indices.
TEST_F(RoadBuilderTest, AClosedLineJoinsItsLastVertexToTheFirst)
{
    SceneObject* loop = MakeLine({{-0.05f, 0.2f}, {0.0f, 0.25f}, {0.05f, 0.2f}, {0.0f, 0.15f}}, true);
    const MeshPtr mesh = loop->GetComponent<RoadBuilder>()->GetMesh();
    const int n = loop->GetComponent<PathCreator>()->Path()->NumPoints();
    EXPECT_EQ(mesh->GetTriangles(0).size(), size_t(6 * n));
    EXPECT_EQ(mesh->GetTriangles(1).size(), size_t(6 * n));
    EXPECT_EQ(mesh->GetTriangles(2).size(), size_t(12 * n));
    for (int s = 0; s < 3; ++s) {
        EXPECT_TRUE(JoinsLastToFirst(mesh->GetTriangles(s), uint32_t(8 * n))) << "sub-mesh " << s;
    }
}

TEST_F(RoadBuilderTest, TheRibbonLiesFlatAcrossTheCurveWithItsDepthBelow)
{
    SceneObject* line = MakeLine({{-0.1f, 0.2f}, {0.1f, 0.2f}}, false, 0.07f);
    auto* road = line->GetComponent<RoadBuilder>();
    const MeshPtr mesh = road->GetMesh();
    const auto path = line->GetComponent<PathCreator>()->Path();
    const auto& v = mesh->Vertices();
    const auto& uv = mesh->Uv();
    const auto& normals = mesh->Normals();
    const int i = path->NumPoints() / 2;
    const size_t b = size_t(i) * 8;
    // Mesh space is the object's own: the curve's local points.
    const Vector3 p = path->LocalPoints()[size_t(i)];
    // The first two vertices of a ring are the top edges. The width passed to MakeLine is a half
    // width, so 0.07 puts them 0.14 apart with the curve point midway.
    EXPECT_NEAR(glm::length((v[b] + v[b + 1]) * 0.5f - p), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(v[b + 1] - v[b]), 2.0f * 0.07f, 1e-5f);
    EXPECT_NEAR(v[b].y - v[b + 2].y, road->Thickness(), 1e-4f);
    // The ring's second four vertices repeat the first four positions, which lets the sides carry
    // normals of their own.
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(v[b + 4 + k], v[b + k]);
    }
    EXPECT_EQ(uv[b], Vector2(0.0f, path->GetTime(i)));
    EXPECT_EQ(uv[b + 1], Vector2(1.0f, path->GetTime(i)));
    EXPECT_EQ(uv[b + 2], Vector2(0.0f));
    EXPECT_GT(normals[b].y, 0.99f);
    EXPECT_LT(normals[b + 2].y, -0.99f);
    // The dot product reaches the full width only if the side normal is of unit length and points
    // straight across, from the first edge to the second.
    EXPECT_NEAR(glm::dot(normals[b + 5], v[b + 1] - v[b]), 2.0f * 0.07f, 1e-4f);
    // The ribbon's top is what the scoring ray hits on the "Pattern" layer.
    RaycastHit hit;
    const Vector3 over = path->GetPoint(i) + Vector3(0.0f, 1.0f, 0.0f);
    ASSERT_TRUE(Physics::Raycast(Ray(over, Vector3(0, -1, 0)), hit, 2.0f, LayerMask::Bit(LayerMask::Pattern)));
    EXPECT_NEAR(hit.point.y, path->GetPoint(i).y, 1e-4f);
}

TEST_F(RoadBuilderTest, DrapingPutsEveryPointJustAboveThePlateAndLeavesMissesAlone)
{
    SceneObject* line = GetEngine().CreateObject("Line");
    line->SetLayer(LayerMask::Pattern);
    // The line starts 0.4 above the plate so that rays cast down from its points can meet it.
    line->GetTransform().SetPosition(WorkshopLayout::PlatePosition + Vector3(0.0f, 0.4f, 0.0f));
    auto* creator = line->AddComponent<PathCreator>();
    creator->BezierPath() = BezierPath({{0.0f, 0, 0.1f}, {0.05f, 0, 0.15f}, {0.1f, 0, 0.2f}, {0.9f, 0, 0.2f}}, false);
    auto* road = line->AddComponent<RoadBuilder>();
    road->ReAdjustPosition(Vector3(0.0f, -1.0f, 0.0f));
    const Vector3 position = line->GetTransform().Position();
    for (int i = 0; i < 3; ++i) {
        // Adding the position is enough to reach world space because this object is neither
        // rotated nor scaled.
        const Vector3 world = position + creator->BezierPath().GetPoint(i);
        RaycastHit below;
        ASSERT_TRUE(Physics::Raycast(Ray(world, Vector3(0, -1, 0)), below, 1.0f, LayerMask::Bit(LayerMask::Tarelkas)));
        // Draped points keep a gap of 1/64, about 0.0156, above the surface hit.
        EXPECT_NEAR(below.distance, 1.0f / 64.0f, 1e-4f) << "point " << i;
    }
    // 0.9 from the centre: beyond the plate, so it stays where it was authored.
    EXPECT_EQ(creator->BezierPath().GetPoint(3), Vector3(0.9f, 0, 0.2f));
    EXPECT_NE(road->GetMesh(), nullptr);
}

TEST_F(RoadBuilderTest, TheLineGetsOneMaterialCopyInAllThreeSlots)
{
    auto authored = std::make_shared<Material>("PatternLine");
    SceneObject* line = MakeLine({{-0.1f, 0.2f}, {0.1f, 0.2f}});
    auto* road = line->GetComponent<RoadBuilder>();
    road->SetRoadMaterial(authored);
    // A second, separate material is supplied for the underside, yet all three slots must still
    // hold the same copy.
    road->SetUndersideMaterial(std::make_shared<Material>("PatternLine"));
    road->PathUpdated(UpdateType::MaterialsUpdate);
    const auto& slots = line->GetComponent<MeshRenderer>()->SharedMaterials();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_NE(slots[0], authored);
    EXPECT_EQ(slots[0], slots[1]);
    EXPECT_EQ(slots[0], slots[2]);
    const float length = line->GetComponent<PathCreator>()->Path()->Length();
    EXPECT_NEAR(slots[0]->GetVector("_TilingOffset").y, length * 20.0f, 1e-4f);
    // The copy takes the per-line values; writing them to the authored material would change every
    // line that shares it.
    EXPECT_FALSE(authored->HasProperty("_TilingOffset"));
}

TEST_F(RoadBuilderTest, TheTextureScrollsAlongTheLine)
{
    SceneObject* line = MakeLine({{-0.1f, 0.2f}, {0.1f, 0.2f}});
    auto* road = line->GetComponent<RoadBuilder>();
    road->SetRoadMaterial(std::make_shared<Material>("PatternLine"));
    road->SetUndersideMaterial(std::make_shared<Material>("PatternLine"));
    road->PathUpdated(UpdateType::Default);
    Step(2); // the first frame starts the component
    const float before = road->TextureOffset();
    Step(30);
    // The offset grows by 0.9 per second: 30 frames at 60 per second add 0.45.
    EXPECT_NEAR(road->TextureOffset() - before, 0.9f * 30.0f / 60.0f, 1e-4f);
    const Vector4 set = line->GetComponent<MeshRenderer>()->SharedMaterial()->GetVector("_TilingOffset");
    // The material holds the offset from one frame earlier, 0.9 / 60 = 0.015 behind the
    // component's value.
    EXPECT_NEAR(set.w, road->TextureOffset() - 0.9f / 60.0f, 1e-4f);
    EXPECT_FLOAT_EQ(set.x, 1.0f);
}

TEST_F(RoadBuilderTest, ResetYPositionFlattensTheCurve)
{
    SceneObject* line = MakeLine({{-0.1f, 0.2f}, {0.1f, 0.2f}});
    line->GetComponent<RoadBuilder>()->ResetYPosition();
    const BezierPath& path = line->GetComponent<PathCreator>()->BezierPath();
    for (int i = 0; i < path.NumPoints(); ++i) {
        // Zero is a height in the curve's own space, not in the world.
        EXPECT_FLOAT_EQ(path.GetPoint(i).y, 0.0f);
    }
}

TEST_F(RoadBuilderTest, ResetPutsTheAuthoringCurveBack)
{
    SceneObject* line = MakeLine({{-0.1f, 0.2f}, {0.0f, 0.3f}, {0.1f, 0.2f}});
    line->GetComponent<RoadBuilder>()->Reset();
    const BezierPath& path = line->GetComponent<PathCreator>()->BezierPath();
    EXPECT_EQ(path.ControlMode(), BezierControlMode::Automatic);
    // Compared exactly, so any change to the default curve's numbers must be made here too.
    EXPECT_EQ(path.GetPoint(1), Vector3(-0.0005196518f, -0.218982f, 0.05849082f));
    EXPECT_EQ(path.GetPoint(path.NumPoints() - 1), Vector3(0.0f, -0.2293313f, 0.369103f));
}

// With no PathCreator on the object, an update must log and return, and GetMesh stays null, so
// callers have to allow for that.
TEST_F(RoadBuilderTest, WithoutACurveItWarnsAndBuildsNothing)
{
    SceneObject* bare = GetEngine().CreateObject("Bare");
    auto* road = bare->AddComponent<RoadBuilder>();
    road->PathUpdated(UpdateType::Default);
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "has no curve"));
    EXPECT_EQ(road->GetMesh(), nullptr);
}

} // namespace
} // namespace voralind::testing
