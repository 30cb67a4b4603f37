// A stroke's ray cast: from above the plate down to a point on it, against the baked
// plate's mesh collider (about 20k triangles), with the texture coordinate of the hit.
//   BM_RaycastPlate        rays to random points all over the plate (cold caches)
//   BM_RaycastPlateStroke  rays as a symmetric stroke casts them: 8 segments around the
//                          plate, each stepping along its copy of the stroke
//   BM_RaycastPlateEmbree, BM_RaycastPlateStrokeEmbree
//                          the same rays and triangles through Embree's rtcIntersect1,
//                          with the hit's texture coordinate interpolated as ours is;
//                          built only where Embree is installed
//   BM_PlateHierarchyBuild, BM_PlateHierarchyRefit
//                          a stage change's new plate shape: the hierarchy built afresh
//                          or the old one refitted
#include "bench/BenchContent.h"
#include "platform/core/Engine.h"
#include "platform/physics/MeshBvh.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

#include <benchmark/benchmark.h>

#if VORALIND_HAVE_EMBREE
#include <embree3/rtcore.h>
#endif

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {
using namespace voralind;

constexpr Vector3 PlatePosition{0.0f, 0.0f, -1.1f};

// Rays as the tool casts them: from 7 above the plate's centre towards the tip.
std::vector<Ray> BenchRays(bool stroke)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(-0.45f, 0.45f);
    std::vector<Ray> rays;
    const Vector3 origin = PlatePosition + Vector3(0.0f, 7.0f, 0.0f);
    if (stroke) {
        // 128 steps of 0.004 along a curve, each repeated in 8 segments 45° apart.
        Vector2 p(0.1f, 0.2f);
        float heading = 0.0f;
        for (int step = 0; step < 128; ++step) {
            heading += 0.05f;
            p += 0.004f * Vector2(std::cos(heading), std::sin(heading));
            for (int segment = 0; segment < 8; ++segment) {
                const float a = segment * Mathf::PI / 4.0f;
                const Vector3 q(p.x * std::cos(a) - p.y * std::sin(a), 0.0f, p.x * std::sin(a) + p.y * std::cos(a));
                rays.emplace_back(origin, PlatePosition + q - origin);
            }
        }
    } else {
        while (rays.size() < 1024) {
            const Vector3 p(unit(rng), 0.0f, unit(rng));
            if (glm::length(p) < 0.45f) {
                rays.emplace_back(origin, PlatePosition + p - origin);
            }
        }
    }
    return rays;
}

void RunRays(benchmark::State& state, bool stroke)
{
    Engine engine;
    const auto mesh = bench::PlateMesh(50, 200); // 19 800 triangles
    SceneObject* plate = engine.CreateObject("Plate");
    plate->SetLayer(LayerMask::Tarelkas);
    plate->GetTransform().SetPosition(PlatePosition);
    plate->AddComponent<MeshCollider>(mesh);
    const std::vector<Ray> rays = BenchRays(stroke);
    RaycastHit hit;
    Physics::Raycast(rays[0], hit, 30.0f, LayerMask::Bit(LayerMask::Tarelkas)); // builds the hierarchy
    size_t i = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        hits += Physics::Raycast(rays[i++ & 1023], hit, 30.0f, LayerMask::Bit(LayerMask::Tarelkas)) ? 1 : 0;
        benchmark::DoNotOptimize(hit.textureCoord);
    }
    state.counters["triangles"] = double(mesh->TriangleCount());
    state.counters["hitRate"] = double(hits) / double(std::max<int64_t>(state.iterations(), 1));
}

void BM_RaycastPlate(benchmark::State& state) { RunRays(state, false); }
BENCHMARK(BM_RaycastPlate);

void BM_RaycastPlateStroke(benchmark::State& state) { RunRays(state, true); }
BENCHMARK(BM_RaycastPlateStroke);

// A stage change's new plate shape: the hierarchy built afresh, or the old one refitted.
void RunHierarchy(benchmark::State& state, bool refit)
{
    const auto mesh = bench::PlateMesh(50, 200);
    const MeshBvh built(*mesh);
    std::vector<Vector3> moved = mesh->Vertices();
    for (Vector3& p : moved) {
        p.y += 0.02f * (p.x * p.x + p.z * p.z); // the rim lifted a little, as the next stage's bake does
    }
    mesh->SetVertices(moved);
    for (auto _ : state) {
        if (refit) {
            benchmark::DoNotOptimize(built.Refitted(*mesh));
        } else {
            benchmark::DoNotOptimize(std::make_shared<const MeshBvh>(*mesh));
        }
    }
}

void BM_PlateHierarchyBuild(benchmark::State& state) { RunHierarchy(state, false); }
BENCHMARK(BM_PlateHierarchyBuild)->Unit(benchmark::kMillisecond);

void BM_PlateHierarchyRefit(benchmark::State& state) { RunHierarchy(state, true); }
BENCHMARK(BM_PlateHierarchyRefit)->Unit(benchmark::kMillisecond);

#if VORALIND_HAVE_EMBREE
void RunEmbreeRays(benchmark::State& state, bool stroke)
{
    const auto mesh = bench::PlateMesh(50, 200);
    const std::vector<Vector3>& vertices = mesh->Vertices();
    const std::vector<uint32_t> triangles = mesh->Triangles();
    RTCDevice device = rtcNewDevice(nullptr);
    RTCScene scene = rtcNewScene(device);
    RTCGeometry geometry = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
    auto* v = static_cast<float*>(rtcSetNewGeometryBuffer(geometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3,
                                                          3 * sizeof(float), vertices.size()));
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vector3 p = vertices[i] + PlatePosition; // in the world, as the collider sees it
        v[i * 3] = p.x;
        v[i * 3 + 1] = p.y;
        v[i * 3 + 2] = p.z;
    }
    auto* t = static_cast<unsigned*>(rtcSetNewGeometryBuffer(geometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3,
                                                             3 * sizeof(unsigned), triangles.size() / 3));
    std::copy(triangles.begin(), triangles.end(), t);
    rtcCommitGeometry(geometry);
    rtcAttachGeometry(scene, geometry);
    rtcReleaseGeometry(geometry);
    rtcSetSceneBuildQuality(scene, RTC_BUILD_QUALITY_HIGH);
    rtcCommitScene(scene);

    const std::vector<Ray> rays = BenchRays(stroke);
    const std::vector<Vector2>& uv = mesh->Uv();
    RTCIntersectContext context;
    rtcInitIntersectContext(&context);
    size_t i = 0;
    int64_t hits = 0;
    Vector2 textureCoord(0.0f);
    for (auto _ : state) {
        const Ray& ray = rays[i++ & 1023];
        RTCRayHit rayHit{};
        rayHit.ray.org_x = ray.origin.x;
        rayHit.ray.org_y = ray.origin.y;
        rayHit.ray.org_z = ray.origin.z;
        rayHit.ray.dir_x = ray.direction.x;
        rayHit.ray.dir_y = ray.direction.y;
        rayHit.ray.dir_z = ray.direction.z;
        rayHit.ray.tnear = 0.0f;
        rayHit.ray.tfar = 30.0f;
        rayHit.ray.mask = 0xFFFFFFFFu;
        rayHit.hit.geomID = RTC_INVALID_GEOMETRY_ID;
        rayHit.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
        rtcIntersect1(scene, &context, &rayHit);
        if (rayHit.hit.geomID != RTC_INVALID_GEOMETRY_ID) {
            ++hits;
            const size_t tri = size_t(rayHit.hit.primID) * 3;
            const float u = rayHit.hit.u;
            const float w = rayHit.hit.v;
            textureCoord = uv[triangles[tri]] * (1.0f - u - w) + uv[triangles[tri + 1]] * u + uv[triangles[tri + 2]] * w;
        }
        benchmark::DoNotOptimize(textureCoord);
    }
    state.counters["triangles"] = double(triangles.size() / 3);
    state.counters["hitRate"] = double(hits) / double(std::max<int64_t>(state.iterations(), 1));
    rtcReleaseScene(scene);
    rtcReleaseDevice(device);
}

void BM_RaycastPlateEmbree(benchmark::State& state) { RunEmbreeRays(state, false); }
BENCHMARK(BM_RaycastPlateEmbree);

void BM_RaycastPlateStrokeEmbree(benchmark::State& state) { RunEmbreeRays(state, true); }
BENCHMARK(BM_RaycastPlateStrokeEmbree);
#endif

} // namespace
