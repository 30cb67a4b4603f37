// The paint surface's stamp: a 60 px soft round brush into a 2048² target, one stamp
// per iteration.
//   BM_Stamp60         random angles and positions over the whole target
//   BM_Stamp60Stroke   random angles, positions walking along a stroke as the game draws
//   BM_Stamp60Portable BM_Stamp60 with the word-at-a-time kernel (what a processor
//                      without the vector kernels gets)
//   BM_Stamp60Uncached BM_Stamp60 with no footprint kept: every stamp samples the brush
//                      anew (what a stamp at a new angle costs)
//   BM_TouchFloor60    only reading and writing back the texels a stamp covers, at
//                      BM_Stamp60's positions: the memory system's share of its time
#include "bench/BenchContent.h"
#include "platform/render/Graphics.h"
#include "platform/render/QuadDraw.h"
#include "platform/render/RenderTexture.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {
using namespace voralind;

struct StampCall {
    Rect rect;
    float angle;
};

std::vector<StampCall> RandomStamps(bool stroke)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(0.0f, 2048.0f - 60.0f);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    std::vector<StampCall> stamps(8192);
    float x = 1000.0f;
    float y = 1000.0f;
    float heading = 0.0f;
    for (StampCall& s : stamps) {
        if (stroke) {
            heading += angle(rng) * 0.05f - 9.0f;
            x = std::clamp(x + 3.0f * std::cos(heading * Mathf::Deg2Rad), 0.0f, 1988.0f);
            y = std::clamp(y + 3.0f * std::sin(heading * Mathf::Deg2Rad), 0.0f, 1988.0f);
            s = {{std::floor(x), std::floor(y), 60.0f, 60.0f}, angle(rng)};
        } else {
            s = {{std::floor(pos(rng)), std::floor(pos(rng)), 60.0f, 60.0f}, angle(rng)};
        }
    }
    return stamps;
}

void RunStamps(benchmark::State& state, bool stroke)
{
    RenderTexture target(2048, 2048);
    target.Create();
    target.Clear(Color{0.93f, 0.80f, 0.70f, 0.0f});
    const auto brush = bench::SoftBrush(60);
    const std::vector<StampCall> stamps = RandomStamps(stroke);
    const Color tint{0.2f, 0.4f, 0.8f, 1.0f};
    size_t i = 0;
    for (auto _ : state) {
        const StampCall& s = stamps[i++ & (stamps.size() - 1)];
        Graphics::DrawTexture(target, s.rect, *brush, tint, s.angle);
    }
    benchmark::DoNotOptimize(target.Pixels32().data());
}

void BM_Stamp60(benchmark::State& state) { RunStamps(state, false); }
BENCHMARK(BM_Stamp60);

void BM_Stamp60Stroke(benchmark::State& state) { RunStamps(state, true); }
BENCHMARK(BM_Stamp60Stroke);

void BM_Stamp60Portable(benchmark::State& state)
{
    const QuadDraw::Kernel kernel = QuadDraw::CurrentKernel();
    QuadDraw::SetKernel(QuadDraw::Kernel::Portable);
    RunStamps(state, false);
    QuadDraw::SetKernel(kernel);
}
BENCHMARK(BM_Stamp60Portable);

void BM_Stamp60Uncached(benchmark::State& state)
{
    QuadDraw::SetCacheBudget(0);
    RunStamps(state, false);
    QuadDraw::SetCacheBudget(24u << 20);
}
BENCHMARK(BM_Stamp60Uncached);

void BM_TouchFloor60(benchmark::State& state)
{
    RenderTexture target(2048, 2048);
    target.Create();
    const std::vector<StampCall> stamps = RandomStamps(false);
    std::span<Color32> pixels = target.PixelsForWrite({0, 0, 2048, 2048});
    size_t i = 0;
    for (auto _ : state) {
        const StampCall& s = stamps[i++ & (stamps.size() - 1)];
        const int x0 = int(s.rect.x);
        const int y0 = 2048 - int(s.rect.y) - 60;
        for (int y = y0; y < y0 + 60; ++y) {
            Color32* row = &pixels[size_t(y) * 2048 + size_t(x0)];
            for (int x = 0; x < 60; ++x) {
                row[x].a = uint8_t(row[x].a + 1);
            }
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TouchFloor60);

} // namespace
