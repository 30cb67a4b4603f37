// A stroke's ray cast: from above the plate down to a point on it, against the baked
// plate's mesh collider (about 20k triangles), with the texture coordinate of the hit.
//   BM_RaycastPlate        rays to random points all over the plate (cold caches)
//   BM_RaycastPlateStroke  rays as a symmetric stroke casts them: 8 segments around the
//                          plate, each stepping along its copy of the stroke
#include "bench/BenchContent.h"
#include "platform/core/Engine.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {
using namespace voralind;

void RunRays(benchmark::State& state, bool stroke)
{
    Engine engine;
    const auto mesh = bench::PlateMesh(50, 200); // 19 800 triangles
    SceneObject* plate = engine.CreateObject("Plate");
    plate->SetLayer(LayerMask::Tarelkas);
    plate->GetTransform().SetPosition({0.0f, 0.0f, -1.1f});
    plate->AddComponent<MeshCollider>(mesh);
    // Rays as the tool casts them: from 7 above the plate's centre towards the tip.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(-0.45f, 0.45f);
    std::vector<Ray> rays;
    const Vector3 origin = plate->GetTransform().Position() + Vector3(0.0f, 7.0f, 0.0f);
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
                rays.emplace_back(origin, plate->GetTransform().Position() + q - origin);
            }
        }
    } else {
        while (rays.size() < 1024) {
            const Vector3 p(unit(rng), 0.0f, unit(rng));
            if (glm::length(p) < 0.45f) {
                rays.emplace_back(origin, plate->GetTransform().Position() + p - origin);
            }
        }
    }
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

} // namespace
