// Texture copies: a full 2048² copy (undo snapshots, Graphics.CopyTexture) and the
// 2048² to 512² scaled copy the pattern fill and the export use.
#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"

#include <benchmark/benchmark.h>

namespace {
using namespace voralind;

void BM_Copy2048(benchmark::State& state)
{
    RenderTexture source(2048, 2048);
    source.Create();
    source.Clear(Color{0.93f, 0.80f, 0.70f, 0.0f});
    RenderTexture copy(2048, 2048);
    copy.Create();
    for (auto _ : state) {
        Graphics::CopyTexture(source, copy);
        benchmark::DoNotOptimize(copy.Pixels32().data());
    }
    state.SetBytesProcessed(state.iterations() * 2048 * 2048 * 4);
}
BENCHMARK(BM_Copy2048)->Unit(benchmark::kMicrosecond);

void BM_Blit2048To512(benchmark::State& state)
{
    RenderTexture source(2048, 2048);
    source.Create();
    source.Clear(Color{0.93f, 0.80f, 0.70f, 0.0f});
    RenderTexture small(512, 512);
    small.Create();
    for (auto _ : state) {
        Graphics::Blit(source, small);
        benchmark::DoNotOptimize(small.Pixels32().data());
    }
}
BENCHMARK(BM_Blit2048To512)->Unit(benchmark::kMillisecond);

} // namespace
