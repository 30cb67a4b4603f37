// The pattern generator: its curves become faithful Bezier paths, the designs cover what
// the game needs (every rim, symmetry counts 4 to 12, painting on and off), and the
// committed templates and crafting objects are exactly what it writes now.
// To refresh them: build, then run voralind-patterns.
#include "GeneratedContent.h"

#include "tools/patterns/PatternSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

namespace voralind {
namespace {

using GeneratedContent::CommittedAssets;

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Vector3 Bezier(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, float s)
{
    const float u = 1.0f - s;
    return u * u * u * a + 3.0f * u * u * s * b + 3.0f * u * s * s * c + s * s * s * d;
}

TEST(PatternSetTest, CommittedPatternsAreWhatTheGeneratorMakes)
{
    for (const PatternSet::File& file : PatternSet::BuildAll()) {
        const std::filesystem::path path = CommittedAssets() / file.path;
        const std::string committed = ReadText(path);
        ASSERT_FALSE(committed.empty()) << path << " is missing; run voralind-patterns";
        EXPECT_TRUE(committed == file.text) << path << " differs from the generator; run voralind-patterns";
    }
}

TEST(PatternSetTest, EveryDesignTemplateIsMadeByTheGenerator)
{
    // A design removed from the generator must not leave its templates behind; the
    // hand-written sample the pattern tests read is the only other template.
    std::set<std::string> made{"Patterns/Sample_Main.tmpl"};
    for (const PatternSet::File& file : PatternSet::BuildAll()) {
        made.insert(file.path);
    }
    for (const auto& entry : std::filesystem::directory_iterator(CommittedAssets() / "Patterns")) {
        const std::string relative = "Patterns/" + entry.path().filename().string();
        EXPECT_TRUE(made.count(relative)) << relative << " is not made by voralind-patterns";
    }
}

TEST(PatternSetTest, DesignsCoverEveryRimSymmetryCountAndPainting)
{
    const std::vector<PlateDesign> designs = PlateDesigns();
    ASSERT_GE(designs.size(), 12u);
    std::set<int> rims;
    std::set<int> symmetries;
    std::set<bool> painting;
    std::set<std::string> names;
    for (const PlateDesign& d : designs) {
        rims.insert(d.edgeType);
        symmetries.insert(d.symmetryCount);
        painting.insert(d.paintingIsEnabled);
        EXPECT_TRUE(names.insert(d.name).second) << d.name << " twice";
        EXPECT_EQ(d.relief.SymmetryCount(), d.symmetryCount) << d.name;
        EXPECT_EQ(d.colour.SymmetryCount(), d.symmetryCount) << d.name;
        // A rim is shaped only up to eight sectors; above that it would never show.
        if (d.edgeType != 0) {
            EXPECT_GE(d.symmetryCount, 4) << d.name;
            EXPECT_LE(d.symmetryCount, 8) << d.name;
        }
        // The painter turns its copies by whole degrees: a count that leaves a remainder
        // makes the last gap wider and the fills' seeds (turned exactly) miss their outlines.
        EXPECT_LE(360 % d.symmetryCount, 3) << d.name << ": copies would be uneven";
        // Clay stays "blank" (alpha 0) so fills spread over it.
        EXPECT_EQ(d.fillColor.a, 0.0f) << d.name;
    }
    EXPECT_EQ(rims, (std::set<int>{0, 1, 2, 3}));
    for (int n : {4, 5, 6, 7, 8, 9, 10, 12}) {
        EXPECT_TRUE(symmetries.count(n)) << "no design with symmetry " << n;
    }
    EXPECT_EQ(painting, (std::set<bool>{false, true}));
    for (int i = 0; i < 12; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Plate_%02d", i);
        EXPECT_TRUE(names.count(name)) << name;
    }
}

TEST(PatternSetTest, ControlPointsFollowTheCurve)
{
    const SectorSketch s(6);
    const struct {
        const char* name;
        SketchCurve curve;
    } cases[] = {
        {"arc", s.Arc(0.3f, -0.3f, 0.4f)},
        {"bowed spoke", s.Spoke(0.2f, 0.1f, 0.3f, 0.02f)},
        {"wave", s.Wave(0.3f, 0.02f, -0.5f, 0.5f, 2.0f)},
        {"circle", s.Circle({0.1f, 0.2f}, 0.05f)},
        {"petal", s.Petal({0.0f, 0.2f}, 0.12f, 0.06f, 20.0f)},
        {"drop", s.Drop({0.0f, 0.2f}, 0.12f, 0.06f)},
        {"through", s.Through({{-0.4f, 0.1f}, {0.0f, 0.2f}, {0.4f, 0.25f}})},
    };
    for (const auto& c : cases) {
        const std::vector<Vector3> points = SectorSketch::ControlPoints(c.curve);
        const size_t segments = c.curve.closed ? points.size() / 3 : (points.size() - 1) / 3;
        ASSERT_EQ(points.size(), c.curve.closed ? 3 * segments : 3 * segments + 1) << c.name;
        EXPECT_GE(segments, c.curve.closed ? 4u : 2u) << c.name;
        // Anchors about AnchorSpacing apart, so markers are neither crowded nor sparse.
        EXPECT_NEAR(SectorSketch::Length(c.curve) / float(segments), SectorSketch::AnchorSpacing,
                    SectorSketch::AnchorSpacing * 0.5f)
            << c.name;
        for (size_t k = 0; k < segments; ++k) {
            const Vector3& a = points[3 * k];
            const Vector3& d = points[(3 * k + 3) % points.size()];
            for (float f : {0.0f, 0.25f, 0.5f, 0.75f}) {
                // Within 2.5 mm of the curve (the line's ribbon is 140 mm wide on a plate 1000 mm across).
                const Vector3 p = Bezier(a, points[3 * k + 1], points[3 * k + 2], d, f);
                float nearest = 1.0f;
                for (int i = 0; i <= 4000; ++i) {
                    nearest = std::min(nearest, glm::length(c.curve.at(float(i) / 4000.0f) - Vector2(p.x, p.z)));
                }
                EXPECT_LT(nearest, 2.5e-3f) << c.name << " segment " << k << " at " << f;
                EXPECT_FLOAT_EQ(p.y, SectorSketch::AuthoredHeight) << c.name;
            }
            // Anchors lie on the curve where the even split puts them.
            const Vector2 anchor = c.curve.at(float(k) / float(segments));
            EXPECT_NEAR(a.x, anchor.x, 1e-4f) << c.name << " anchor " << k;
            EXPECT_NEAR(a.z, anchor.y, 1e-4f) << c.name << " anchor " << k;
        }
    }
}

TEST(PatternSetTest, WholeSectorCurvesJoinTheirNeighbouringCopies)
{
    for (int n : {4, 7, 12}) {
        const SectorSketch s(n);
        const float sector = 2.0f * 3.14159265f / float(n);
        for (const SketchCurve& curve : {s.Arc(0.3f, -0.5f, 0.5f), s.Wave(0.3f, 0.02f, -0.5f, 0.5f, 2.0f)}) {
            // Both ends lie past the sector's edges, in the neighbours.
            const float startAngle = std::atan2(curve.at(0.0f).y, curve.at(0.0f).x);
            const float endAngle = std::atan2(curve.at(1.0f).y, curve.at(1.0f).x);
            EXPECT_GT(endAngle, 1.5707963f + sector * 0.5f) << n;
            EXPECT_LT(startAngle, 1.5707963f - sector * 0.5f) << n;
            // The next copy (turned by one sector) passes through the same points where they overlap.
            const Vector2 mine = curve.at(0.99f);
            const float turned = -sector;
            const Vector2 rotated(mine.x * std::cos(turned) - mine.y * std::sin(turned),
                                  mine.x * std::sin(turned) + mine.y * std::cos(turned));
            float nearest = 1.0f;
            for (int i = 0; i <= 2000; ++i) {
                nearest = std::min(nearest, glm::length(curve.at(float(i) / 2000.0f) - rotated));
            }
            EXPECT_LT(nearest, 1e-3f) << "symmetry " << n;
        }
    }
}

TEST(PatternSetTest, PatternInstrumentsListEachOnceColourPatternFirst)
{
    PlateDesign d;
    d.relief = SectorSketch(6);
    d.colour = SectorSketch(6);
    d.relief.Line("Cut", d.relief.Arc(0.3f, -0.5f, 0.5f), "Tool_default");
    d.colour.Line("A", d.colour.Arc(0.3f, -0.5f, 0.5f), "Brush_hard", 0);
    d.colour.Stamp("B", {0.0f, 0.2f}, "Stamp_star", 1);
    d.colour.Line("C", d.colour.Arc(0.35f, -0.5f, 0.5f), "Brush_hard", 2);
    EXPECT_EQ(PatternSet::PatternInstruments(d), (std::vector<std::string>{"Brush_hard", "Stamp_star", "Tool_default"}));
}

} // namespace
} // namespace voralind
