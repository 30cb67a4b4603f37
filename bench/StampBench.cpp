// The paint surface's stamp: a 60 px soft round brush into a 2048² target at random
// angles and positions, one stamp per iteration.
#include "platform/core/Random.h"
#include "platform/render/Graphics.h"
#include "platform/render/QuadDraw.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {
using namespace voralind;

// A white disc with a soft rim, as the game's round brushes are.
std::shared_ptr<Texture2D> SoftBrush(int size)
{
    auto brush = std::make_shared<Texture2D>(size, size);
    std::vector<Color32> pixels(size_t(size) * size_t(size));
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            const float a = Mathf::Clamp01((1.0f - d) * 4.0f);
            pixels[size_t(y) * size_t(size) + size_t(x)] = {255, 255, 255, uint8_t(std::lround(a * 255.0f))};
        }
    }
    brush->SetPixels32(pixels);
    return brush;
}

void BM_Stamp60(benchmark::State& state)
{
    RenderTexture target(2048, 2048);
    target.Create();
    target.Clear(Color{0.93f, 0.80f, 0.70f, 0.0f});
    const auto brush = SoftBrush(60);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(0.0f, 2048.0f - 60.0f);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    struct Stamp {
        Rect rect;
        float angle;
    };
    std::vector<Stamp> stamps(4096);
    for (Stamp& s : stamps) {
        s = {{std::floor(pos(rng)), std::floor(pos(rng)), 60.0f, 60.0f}, angle(rng)};
    }
    const Color tint{0.2f, 0.4f, 0.8f, 1.0f};
    size_t i = 0;
    for (auto _ : state) {
        const Stamp& s = stamps[i++ & (stamps.size() - 1)];
        Graphics::DrawTexture(target, s.rect, *brush, tint, s.angle);
    }
    benchmark::DoNotOptimize(target.Pixels32().data());
}
BENCHMARK(BM_Stamp60);

} // namespace
namespace {
void BM_Stamp60Portable(benchmark::State& state)
{
    voralind::QuadDraw::SetKernel(QuadDraw::Kernel::Portable);
    BM_Stamp60(state);
    voralind::QuadDraw::SetKernel(QuadDraw::Kernel::Avx2);
}
BENCHMARK(BM_Stamp60Portable);
} // namespace
namespace {
void BM_Stamp60Small(benchmark::State& state)
{
    using namespace voralind;
    RenderTexture target(128, 128);
    target.Create();
    const auto brush = SoftBrush(60);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    std::vector<float> angles(4096);
    for (float& a : angles) a = angle(rng);
    size_t i = 0;
    for (auto _ : state) {
        Graphics::DrawTexture(target, {30, 30, 60, 60}, *brush, Color{0.2f, 0.4f, 0.8f, 1.0f}, angles[i++ & 4095]);
    }
}
BENCHMARK(BM_Stamp60Small);
} // namespace
