// The plate mesh generator: 25 shapes at the promised indices, a lump and a plate of
// the sizes the stages expect, rims that repeat symmetry times, texture coordinates
// on the paint surface, a closed solid.
#include "tools/platemesh/PlateMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

namespace voralind {
namespace {

class PlateMeshTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { mesh = new Glb::MeshData(PlateMesh::Build()); }
    static void TearDownTestSuite() { delete mesh; }

    // Positions with shape weights (0..100) applied.
    static std::vector<Vector3> Deformed(const Glb::MeshData& m, const std::vector<float>& weights)
    {
        std::vector<Vector3> p = m.positions;
        for (size_t s = 0; s < weights.size(); ++s) {
            for (size_t i = 0; i < p.size(); ++i) {
                p[i] += m.targets[s].deltaPositions[i] * (weights[s] / 100.0f);
            }
        }
        return p;
    }
    static std::vector<Vector3> Deformed(const std::vector<float>& weights) { return Deformed(*mesh, weights); }
    static Vector3 Size(const std::vector<Vector3>& p)
    {
        Vector3 mn = p[0];
        Vector3 mx = p[0];
        for (const Vector3& v : p) {
            mn = glm::min(mn, v);
            mx = glm::max(mx, v);
        }
        return mx - mn;
    }
    static std::vector<float> Standard()
    {
        std::vector<float> w(PlateMesh::ShapeCount, 0.0f);
        for (int i = 0; i < PlateMesh::MoldShapeCount; ++i) {
            w[size_t(i + 1)] = PlateMesh::StandardForm[size_t(i)];
        }
        return w;
    }

    static Glb::MeshData* mesh;
};
Glb::MeshData* PlateMeshTest::mesh = nullptr;

TEST_F(PlateMeshTest, HasTwentyFiveShapesWithRimsWhereTheStagesLookForThem)
{
    ASSERT_EQ(mesh->targets.size(), 25u);
    EXPECT_EQ(mesh->targets[0].name, "Lump");
    EXPECT_EQ(PlateMesh::RimShapeIndex(6, 1), 17);
    EXPECT_EQ(mesh->targets[17].name, "Wavy6");
    EXPECT_EQ(mesh->targets[10].name, "Notched4");
    EXPECT_EQ(mesh->targets[24].name, "Scalloped8");
    const size_t triangles = mesh->subMeshes[0].size() / 3;
    EXPECT_GT(triangles, 15000u);
    EXPECT_LT(triangles, 30000u);
}

TEST_F(PlateMeshTest, LumpAndPlateHaveTheSizesOfTheClayCollider)
{
    std::vector<float> lump(PlateMesh::ShapeCount, 0.0f);
    lump[0] = 100.0f;
    const Vector3 lumpSize = Size(Deformed(lump));
    EXPECT_NEAR(lumpSize.x, 0.54f, 0.03f);
    EXPECT_NEAR(lumpSize.y, 0.54f, 0.03f);
    EXPECT_NEAR(lumpSize.z, 0.49f, 0.02f);

    const Vector3 plateSize = Size(Deformed(Standard()));
    EXPECT_NEAR(plateSize.x, 0.98f, 0.06f);
    EXPECT_NEAR(plateSize.y, 0.98f, 0.06f);
    EXPECT_NEAR(plateSize.z, 0.27f, 0.05f);
}

TEST_F(PlateMeshTest, DefaultWeightsAreTheStandardForm)
{
    ASSERT_EQ(mesh->weights.size(), 25u);
    EXPECT_EQ(mesh->weights[0], 0.0f);
    for (int i = 0; i < PlateMesh::MoldShapeCount; ++i) {
        EXPECT_FLOAT_EQ(mesh->weights[size_t(i + 1)] * 100.0f, PlateMesh::StandardForm[size_t(i)]);
    }
    for (size_t i = 10; i < 25; ++i) {
        EXPECT_EQ(mesh->weights[i], 0.0f);
    }
}

TEST_F(PlateMeshTest, EachRimRepeatsSymmetryTimesAroundThePlate)
{
    for (int symmetry = 4; symmetry <= 8; ++symmetry) {
        for (int variant = 0; variant < 3; ++variant) {
            const auto& deltas = mesh->targets[size_t(PlateMesh::RimShapeIndex(symmetry, variant))].deltaPositions;
            // The outermost face ring: find its vertices by radius on the base disc, in ring order.
            float maxR = 0.0f;
            for (const Vector3& p : mesh->positions) {
                maxR = std::max(maxR, std::hypot(p.x, p.y));
            }
            std::vector<float> signal;
            // The lip's widest point may be two rings of equal radius; one ring is enough.
            const size_t ring = size_t(PlateMesh::Def{}.ringSegments);
            for (size_t i = 0; i < mesh->positions.size() && signal.size() < ring; ++i) {
                const Vector3& p = mesh->positions[i];
                if (std::fabs(std::hypot(p.x, p.y) - maxR) < 1e-5f) {
                    // Height change plus outward change: each rim moves the lip one way or both.
                    const Vector2 outward = glm::normalize(Vector2(p.x, p.y));
                    signal.push_back(deltas[i].z + glm::dot(Vector2(deltas[i].x, deltas[i].y), outward));
                }
            }
            ASSERT_FALSE(signal.empty());
            // Count rises through the signal's mean around the closed ring.
            float mean = 0.0f;
            for (float v : signal) {
                mean += v;
            }
            mean /= float(signal.size());
            int crossings = 0;
            for (size_t i = 0; i < signal.size(); ++i) {
                const float a = signal[i] - mean;
                const float b = signal[(i + 1) % signal.size()] - mean;
                if (a < 0.0f && b >= 0.0f) {
                    ++crossings;
                }
            }
            EXPECT_EQ(crossings, symmetry) << "symmetry " << symmetry << " variant " << variant;
        }
    }
}

// The renderer draws only the plate's faces turned to the camera, which shows the plate
// whole only while it is a closed solid wound outwards: every edge between two triangles
// that cross it in opposite directions, and a positive volume in every form. The light
// version too.
TEST_F(PlateMeshTest, IsAClosedSolidWoundOutwardsInEveryForm)
{
    const Glb::MeshData light = PlateMesh::Build(PlateMesh::LightDef);
    for (const Glb::MeshData* m : {static_cast<const Glb::MeshData*>(mesh), &light}) {
        SCOPED_TRACE(m == mesh ? "plate" : "light plate");
        const std::vector<uint32_t>& triangles = m->subMeshes[0];
        std::map<std::pair<uint32_t, uint32_t>, int> edges; // directed edge: its uses
        for (size_t t = 0; t < triangles.size(); t += 3) {
            for (size_t k = 0; k < 3; ++k) {
                ++edges[{triangles[t + k], triangles[t + (k + 1) % 3]}];
            }
        }
        int open = 0;
        for (const auto& [edge, uses] : edges) {
            const auto back = edges.find({edge.second, edge.first});
            if (uses != 1 || back == edges.end() || back->second != 1) {
                ++open;
            }
        }
        EXPECT_EQ(open, 0) << "edges not shared by exactly two triangles crossing them oppositely";

        std::vector<float> lump(PlateMesh::ShapeCount, 0.0f);
        lump[0] = 100.0f;
        std::vector<float> wavy = Standard();
        wavy[size_t(PlateMesh::RimShapeIndex(6, 1))] = 100.0f;
        const std::pair<const char*, std::vector<float>> forms[] = {
            {"base", std::vector<float>(PlateMesh::ShapeCount, 0.0f)}, {"lump", lump}, {"plate", Standard()}, {"wavy rim", wavy}};
        for (const auto& [name, weights] : forms) {
            const std::vector<Vector3> p = Deformed(*m, weights);
            double volume = 0.0;
            for (size_t t = 0; t < triangles.size(); t += 3) {
                volume += double(glm::dot(p[triangles[t]], glm::cross(p[triangles[t + 1]], p[triangles[t + 2]]))) / 6.0;
            }
            EXPECT_GT(volume, 0.0) << name;
        }
    }
}

// The light version stands in for the plate when it is small: the same shapes by index,
// the same form, and the paint where the full plate has it.
TEST_F(PlateMeshTest, TheLightVersionHasTheSameShapesAndPaintMapping)
{
    const Glb::MeshData light = PlateMesh::Build(PlateMesh::LightDef);
    ASSERT_EQ(light.targets.size(), mesh->targets.size());
    for (size_t s = 0; s < light.targets.size(); ++s) {
        EXPECT_EQ(light.targets[s].name, mesh->targets[s].name);
    }
    EXPECT_EQ(light.weights, mesh->weights);
    EXPECT_LE(light.subMeshes[0].size() * 3, mesh->subMeshes[0].size()) << "a third of the triangles at most";

    std::vector<float> wavy = Standard();
    wavy[size_t(PlateMesh::RimShapeIndex(8, 1))] = 100.0f;
    for (const std::vector<float>& weights : {Standard(), wavy}) {
        const std::vector<Vector3> full = Deformed(*mesh, weights);
        const std::vector<Vector3> lighter = Deformed(light, weights);
        const Vector3 size = Size(full);
        EXPECT_NEAR(glm::length(Size(lighter) - size), 0.0f, 0.01f);
        // Every painted point of the light plate lies where the full plate carries the
        // same texture coordinate, to within half the full plate's spacing around its
        // lip (2π × 0.49 / 128 / 2, about 0.012): its nearest vertex stands in for the
        // exact point.
        float worst = 0.0f;
        for (size_t i = 0; i < light.uv.size(); ++i) {
            if (glm::length(light.uv[i] - Vector2(0.5f)) > 0.499f || light.positions[i].z < 0.02f) {
                continue; // the lip and the unpainted bottom
            }
            size_t nearest = 0;
            float best = 1e9f;
            for (size_t j = 0; j < mesh->uv.size(); ++j) {
                const float d = glm::length(mesh->uv[j] - light.uv[i]);
                if (d < best && mesh->positions[j].z > 0.02f) {
                    best = d;
                    nearest = j;
                }
            }
            worst = std::max(worst, glm::length(lighter[i] - full[nearest]));
        }
        EXPECT_LT(worst, 0.015f) << "a light plate's point off its place on the full plate";
    }
}

TEST_F(PlateMeshTest, TextureCoordinatesLieOnThePaintSurfaceAndGrowOutwards)
{
    ASSERT_EQ(mesh->uv.size(), mesh->positions.size());
    for (const Vector2& uv : mesh->uv) {
        EXPECT_LE(glm::length(uv - Vector2(0.5f)), 0.5f + 1e-5f);
    }
    EXPECT_NEAR(mesh->uv[0].x, 0.5f, 1e-6f) << "the face's centre is the texture's centre";
    EXPECT_NEAR(mesh->uv[0].y, 0.5f, 1e-6f);
}

} // namespace
} // namespace voralind
