// Bezier paths: the control polygon's forms, raw and constrained point writes, closing
// and opening, automatic controls, bounds, and the path component's template reader.
// Ideas for future tests: Aligned mode keeps the opposite control's length exactly.
#include "platform/assets/TemplateFiles.h"
#include "platform/path/BezierPath.h"
#include "platform/path/PathCreator.h"
#include "platform/path/PathTemplates.h"
#include "tests/support/GameTest.h"

#include <fstream>

#include <unistd.h>

namespace voralind::testing {
namespace {

// Checks the layout of a Bezier control polygon and the operations that edit it, mostly on small
// polygons whose results can be worked out by hand. An open path holds 3k + 1 points and a closed
// one 3k, with an anchor at every third index and two controls between neighbouring anchors. The
// plain tests use the path alone; those on the fixture further down write a template to a
// temporary file, load and instantiate it, and look at the resulting component or the log.
void ExpectVec(Vector3 a, Vector3 b, float tolerance = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(BezierPath, DefaultPathIsOneOpenSegmentAroundItsCentre)
{
    const BezierPath path({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(path.NumPoints(), 4);
    EXPECT_EQ(path.NumSegments(), 1);
    EXPECT_EQ(path.NumAnchorPoints(), 2);
    EXPECT_FALSE(path.IsClosed());
    ExpectVec(path.PathBounds().center, {1.0f, 2.0f, 3.0f});
}

TEST(BezierPath, CountsAnchorsAndSegmentsOfOpenAndClosedPolygons)
{
    // Only the number of points matters here, so they all coincide. Seven open points give (7 - 1)
    // / 3 = 2 segments and 3 anchors; nine closed ones give 9 / 3 = 3 of both, as the last segment
    // returns to the first anchor.
    const BezierPath open(std::vector<Vector3>(7, Vector3(0.0f)), false);
    EXPECT_EQ(open.NumSegments(), 2);
    EXPECT_EQ(open.NumAnchorPoints(), 3);
    const BezierPath closed(std::vector<Vector3>(9, Vector3(0.0f)), true);
    EXPECT_EQ(closed.NumSegments(), 3);
    EXPECT_EQ(closed.NumAnchorPoints(), 3);
    // The closing segment ends at the first anchor.
    BezierPath loop({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}}, true);
    // Segment 1 takes points 3, 4 and 5, and its fourth point wraps from index 6 to 0.
    ExpectVec(loop.GetPointsInSegment(1)[3], {0, 0, 0});
}

TEST(BezierPath, CutsAPolygonThatFitsNeitherFormDown)
{
    // Extra points are dropped down to the nearest size that fits: 6 open points become 4, and 8
    // closed ones become 6. Two points are too few for a segment, yet the path still ends up with
    // four.
    const BezierPath open(std::vector<Vector3>(6, Vector3(1.0f)), false);
    EXPECT_EQ(open.NumPoints(), 4);
    const BezierPath tooShort(std::vector<Vector3>(2, Vector3(1.0f)), false);
    EXPECT_EQ(tooShort.NumPoints(), 4);
    const BezierPath closed(std::vector<Vector3>(8, Vector3(1.0f)), true);
    EXPECT_EQ(closed.NumPoints(), 6);
}

TEST(BezierPath, SetPointWritesAsGivenAndChangesTheVersion)
{
    BezierPath path;
    const uint64_t before = path.Version();
    path.SetControlMode(BezierControlMode::Automatic);
    // SetPoint writes a control even in Automatic mode, without recomputing it from the anchors.
    // MovePoint is the call that applies the mode's constraints.
    path.SetPoint(1, {5.0f, 5.0f, 5.0f});
    ExpectVec(path.GetPoint(1), {5.0f, 5.0f, 5.0f});
    EXPECT_NE(path.Version(), before);
    path.SetPoint(99, {1, 1, 1}); // ignored
    EXPECT_EQ(path.NumPoints(), 4);
}

TEST(BezierPath, VersionsOfDifferentPathsNeverMeet)
{
    BezierPath a;
    BezierPath b;
    // Two default paths have the same shape but different versions, so a version is not a count of
    // edits kept per path. A copy shares its source's version.
    EXPECT_NE(a.Version(), b.Version());
    const BezierPath copy = a;
    EXPECT_EQ(copy.Version(), a.Version());
}

TEST(BezierPath, MovingAnAnchorCarriesItsControls)
{
    BezierPath path({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}}, false);
    // Anchors sit at indices 0, 3 and 6. Raising anchor 3 by one raises its controls 2 and 4 by
    // the same amount and leaves the other anchors in place.
    path.MovePoint(3, {3, 1, 0});
    ExpectVec(path.GetPoint(2), {2, 1, 0});
    ExpectVec(path.GetPoint(4), {4, 1, 0});
    ExpectVec(path.GetPoint(0), {0, 0, 0});
}

TEST(BezierPath, MirroredControlsStayOppositeEachOther)
{
    BezierPath path({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}}, false);
    path.SetControlMode(BezierControlMode::Mirrored);
    // The control now sits at (0, 2, 0) from its anchor (3, 0, 0), so the opposite one goes to (0,
    // -2, 0) from it. Its distance changes from 1 to 2 as well as its direction.
    path.MovePoint(2, {3, 2, 0});
    ExpectVec(path.GetPoint(4), {3, -2, 0});
}

TEST(BezierPath, AutomaticControlsFollowTheAnchorsOnly)
{
    // Three anchors make two segments, so the path fills in four controls for 3 * 2 + 1 = 7
    // points.
    BezierPath path = BezierPath::FromAnchors({{0, 0, 0}, {1, 0, 1}, {2, 0, 0}}, false);
    EXPECT_EQ(path.NumPoints(), 7);
    // The middle anchor's controls lie on a line through it, along x (the anchors are symmetric).
    ExpectVec(path.GetPoint(2) + path.GetPoint(4), 2.0f * path.GetPoint(3));
    EXPECT_NEAR(path.GetPoint(2).z, 1.0f, 1e-5f);
    const Vector3 control = path.GetPoint(2);
    path.MovePoint(2, {9, 9, 9}); // a control: stays
    ExpectVec(path.GetPoint(2), control);
    // Moving an anchor recomputes the controls, so control 2 follows the middle anchor from z = 1
    // to z = 2.
    path.MovePoint(3, {1, 0, 2});
    EXPECT_NEAR(path.GetPoint(2).z, 2.0f, 1e-5f);
}

TEST(BezierPath, ClosingAddsTheClosingSegmentAndOpeningRemovesIt)
{
    BezierPath path({{0, 0, 0}, {1, 0, 0}, {2, 0, 1}, {3, 0, 1}, {4, 0, 1}, {5, 0, 0}, {6, 0, 0}}, false);
    // Closing adds the two controls between the last anchor and the first, 7 + 2 = 9 points.
    // Opening takes those two away, which leaves the old last anchor as the end.
    path.SetIsClosed(true);
    EXPECT_TRUE(path.IsClosed());
    EXPECT_EQ(path.NumPoints(), 9);
    EXPECT_EQ(path.NumSegments(), 3);
    path.SetIsClosed(false);
    EXPECT_EQ(path.NumPoints(), 7);
    ExpectVec(path.GetPoint(6), {6, 0, 0});
}

TEST(BezierPath, BoundsCoverAnchorsAndControls)
{
    // The y limits 5 and -2 come from the controls, which the curve itself never reaches, so these
    // bounds may be larger than the curve.
    const BezierPath path({{0, 0, 0}, {0, 5, 0}, {1, -2, 0}, {1, 0, 3}}, false);
    const Bounds b = path.PathBounds();
    ExpectVec(b.Min(), {0, -2, 0});
    ExpectVec(b.Max(), {1, 5, 3});
}

TEST(BezierPath, EvaluatesTheCubicAndItsDerivative)
{
    // With evenly spaced points the cubic reduces to x = 3t: 1.5 at t = 0.5, and a derivative of 3
    // at any t.
    const std::array<Vector3, 4> p{Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(3, 0, 0)};
    ExpectVec(BezierPath::EvaluateCubic(p, 0.5f), {1.5f, 0, 0});
    ExpectVec(BezierPath::EvaluateCubicDerivative(p, 0.25f), {3, 0, 0});
}

class PathTemplatesTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        LoadScene([](Engine&) {});
        // The process id in the name keeps test processes running at the same time out of each
        // other's folder.
        root = std::filesystem::temp_directory_path() / ("voralind-path-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root);
        PathTemplates::Register();
    }
    void TearDown() override
    {
        std::filesystem::remove_all(root);
        GameTest::TearDown();
    }
    TemplatePtr Load(const std::string& text)
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before LoadFile reads it. A named stream would have to be closed first.
        std::ofstream(root / "Path.tmpl") << text;
        return TemplateFiles::LoadFile(root / "Path.tmpl");
    }
    std::filesystem::path root;
};

TEST_F(PathTemplatesTest, ReadsPointsClosedFlagAndSpacing)
{
    // Six points fit a closed path of two segments, so they are all kept.
    TemplatePtr t = Load(R"({"components": [{"type": "PathCreator", "closed": true, "vertexSpacing": 0.01,
        "points": [[0,0,0],[1,0,0],[1,0,1],[0,0,1],[-1,0,1],[-1,0,0]]}]})");
    ASSERT_NE(t, nullptr);
    SceneObject* o = t->Instantiate();
    auto* creator = o->GetComponent<PathCreator>();
    ASSERT_NE(creator, nullptr);
    EXPECT_TRUE(creator->BezierPath().IsClosed());
    EXPECT_EQ(creator->BezierPath().NumPoints(), 6);
    EXPECT_FLOAT_EQ(creator->VertexSpacing(), 0.01f);
}

TEST_F(PathTemplatesTest, ReadsAnchorsWithAutomaticControls)
{
    // Giving anchors in place of points selects Automatic mode, and the controls are computed: 3
    // anchors become 7 points.
    TemplatePtr t = Load(R"({"components": [{"type": "PathCreator", "anchors": [[0,0,0],[1,0,1],[2,0,0]]}]})");
    ASSERT_NE(t, nullptr);
    auto* creator = t->Instantiate()->GetComponent<PathCreator>();
    EXPECT_EQ(creator->BezierPath().NumPoints(), 7);
    EXPECT_EQ(creator->BezierPath().ControlMode(), BezierControlMode::Automatic);
}

TEST_F(PathTemplatesTest, ReportsAPolygonOfTheWrongSize)
{
    TemplatePtr t = Load(R"({"name": "Bad", "components": [{"type": "PathCreator", "points": [[0,0,0],[1,0,0]]}]})");
    ASSERT_NE(t, nullptr);
    // A bad polygon does not stop the template from loading; the error is looked for in the log
    // once the object has been instantiated.
    t->Instantiate();
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "an open path needs 3k + 1 points"));
}

} // namespace
} // namespace voralind::testing
