// Vertex paths: even spacing, ends kept, closed loops, distances that wrap, the closest
// point between vertices, flat normals, times, local bounds and world-space reads
// through the owner's transform; the path component rebuilds after edits.
#include "platform/path/PathCreator.h"
#include "platform/core/Resources.h"
#include "platform/path/VertexPath.h"
#include "tests/support/GameTest.h"

namespace voralind::testing {
namespace {

void ExpectVec(Vector3 a, Vector3 b, float tolerance = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// A straight open path one unit long along x.
BezierPath Straight() { return BezierPath({{0, 0, 0}, {1.0f / 3, 0, 0}, {2.0f / 3, 0, 0}, {1, 0, 0}}, false); }

// A circle of radius 1 around the origin in the x-z plane (four cubic quarters).
BezierPath Circle()
{
    const float k = 0.5522847f;
    return BezierPath({{1, 0, 0}, {1, 0, k}, {k, 0, 1}, {0, 0, 1}, {-k, 0, 1}, {-1, 0, k}, {-1, 0, 0}, {-1, 0, -k},
                       {-k, 0, -1}, {0, 0, -1}, {k, 0, -1}, {1, 0, -k}},
                      true);
}

TEST(VertexPath, SpacesVerticesEvenlyAndKeepsBothEnds)
{
    const VertexPath path(Straight(), 0.1f);
    EXPECT_NEAR(path.Length(), 1.0f, 1e-4f);
    ASSERT_EQ(path.NumPoints(), 11);
    for (int i = 0; i < path.NumPoints(); ++i) {
        ExpectVec(path.GetPoint(i), {0.1f * float(i), 0, 0});
        EXPECT_NEAR(path.GetTime(i), 0.1f * float(i), 1e-4f);
    }
    EXPECT_FALSE(path.IsClosedLoop());
}

TEST(VertexPath, SpacesACurvedPathByArcLength)
{
    // Controls bunched at one end: parameter and distance differ a lot here.
    const BezierPath skewed({{0, 0, 0}, {0.01f, 0, 0}, {0.02f, 0, 0}, {1, 0, 0}}, false);
    const VertexPath path(skewed, 0.05f);
    for (int i = 1; i < path.NumPoints(); ++i) {
        EXPECT_NEAR(glm::length(path.GetPoint(i) - path.GetPoint(i - 1)), 0.05f, 1e-3f);
    }
}

TEST(VertexPath, ClosedLoopStopsAStepShortOfItsStart)
{
    const VertexPath path(Circle(), 0.05f);
    EXPECT_TRUE(path.IsClosedLoop());
    EXPECT_NEAR(path.Length(), 2.0f * Mathf::PI, 0.01f);
    const float step = path.Length() / float(path.NumPoints());
    EXPECT_NEAR(glm::length(path.GetPoint(path.NumPoints() - 1) - path.GetPoint(0)), step, 1e-3f);
    for (int i = 0; i < path.NumPoints(); i += 7) {
        EXPECT_NEAR(glm::length(path.GetPoint(i)), 1.0f, 1e-3f);
    }
}

TEST(VertexPath, DistancesWrapPastEitherEnd)
{
    const VertexPath loop(Circle(), 0.05f);
    ExpectVec(loop.GetPointAtDistance(loop.Length() + 0.3f), loop.GetPointAtDistance(0.3f), 1e-3f);
    ExpectVec(loop.GetPointAtDistance(-0.3f), loop.GetPointAtDistance(loop.Length() - 0.3f), 1e-3f);
    const VertexPath line(Straight(), 0.1f);
    ExpectVec(line.GetPointAtDistance(0.25f), {0.25f, 0, 0});
    ExpectVec(line.GetPointAtDistance(1.25f), {0.25f, 0, 0});
    // Exactly at its length a line is at its end; the start is only where it begins.
    ExpectVec(line.GetPointAtDistance(line.Length()), {1, 0, 0});
    ExpectVec(line.GetPointAtDistance(0.0f), {0, 0, 0});
    ExpectVec(loop.GetPointAtDistance(loop.Length()), loop.GetPointAtDistance(0.0f), 1e-3f);
}

TEST(VertexPath, ClosestPointLiesBetweenVertices)
{
    const VertexPath line(Straight(), 0.1f);
    ExpectVec(line.GetClosestPointOnPath({0.437f, 2.0f, -1.0f}), {0.437f, 0, 0});
    ExpectVec(line.GetClosestPointOnPath({-5.0f, 0, 0}), {0, 0, 0});
    const VertexPath loop(Circle(), 0.01f);
    const Vector3 c = loop.GetClosestPointOnPath({3.0f, 0, 3.0f});
    ExpectVec(c, {0.7071f, 0, 0.7071f}, 2e-3f);
}

TEST(VertexPath, NormalsLieFlatAcrossTheCurve)
{
    const VertexPath loop(Circle(), 0.05f);
    for (int i = 0; i < loop.NumPoints(); ++i) {
        const Vector3 t = loop.GetTangent(i);
        const Vector3 n = loop.GetNormal(i);
        EXPECT_NEAR(glm::length(t), 1.0f, 1e-4f);
        EXPECT_NEAR(glm::dot(t, n), 0.0f, 1e-4f);
        EXPECT_NEAR(n.y, 0.0f, 1e-5f);
        // cross(t, n) is up: a ribbon on ±n has its top facing +y.
        EXPECT_GT(glm::cross(t, n).y, 0.99f);
    }
}

TEST(VertexPath, BoundsAreLocal)
{
    const VertexPath path(Straight(), 0.1f);
    ExpectVec(path.Bounds().center, {0.5f, 0, 0});
    ExpectVec(path.Bounds().Size(), {1, 0, 0});
}

class PathCreatorTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        LoadScene([](Engine&) {});
    }
};

TEST_F(PathCreatorTest, VertexPathReadsThroughTheOwnersTransform)
{
    SceneObject* o = GetEngine().CreateObject("Line");
    auto* creator = o->AddComponent<PathCreator>();
    creator->BezierPath() = Straight();
    creator->SetVertexSpacing(0.1f);
    o->GetTransform().SetPosition({0, 2, 0});
    o->GetTransform().SetEulerAngles({0, 90, 0}); // +x turns to -z
    const auto path = creator->Path();
    ExpectVec(path->GetPoint(10), {0, 2, -1});
    ExpectVec(path->GetTangent(0), {0, 0, -1});
    ExpectVec(path->GetPointAtDistance(0.5f), {0, 2, -0.5f});
    ExpectVec(path->GetClosestPointOnPath({0.3f, 2, -0.25f}), {0, 2, -0.25f});
    // Moving the object moves the path it handed out.
    o->GetTransform().SetPosition({0, 3, 0});
    ExpectVec(path->GetPoint(0), {0, 3, 0});
}

TEST_F(PathCreatorTest, RebuildsOnlyAfterAnEdit)
{
    SceneObject* o = GetEngine().CreateObject("Line");
    auto* creator = o->AddComponent<PathCreator>();
    creator->BezierPath() = Straight();
    const auto first = creator->Path();
    EXPECT_EQ(creator->Path(), first);
    creator->BezierPath().SetPoint(3, {2, 0, 0});
    const auto second = creator->Path();
    EXPECT_NE(second, first);
    EXPECT_GT(second->Length(), 1.5f);
    // The old path stays readable.
    EXPECT_NEAR(first->Length(), 1.0f, 1e-4f);
}

TEST_F(PathCreatorTest, CopiesOfTheObjectCarryTheCurve)
{
    SceneObject* o = GetEngine().CreateObject("Line");
    o->AddComponent<PathCreator>()->BezierPath() = Straight();
    SceneObject* copy = Instantiate(*o, Vector3(5, 0, 0), Quaternion(1, 0, 0, 0));
    auto* copied = copy->GetComponent<PathCreator>();
    ASSERT_NE(copied, nullptr);
    ExpectVec(copied->Path()->GetPoint(0), {5, 0, 0});
}

} // namespace
} // namespace voralind::testing
