// PNG encode and decode of a painted-looking 512² picture (the finish stage exports
// two of them), and the encoders compared, which chose the codec's settings:
//   BM_PngEncode512Deflate/<level>/<filter>  libdeflate with one row filter for all rows
//   BM_PngEncode512Libpng/<level>            libpng (zlib), Up filter
//   BM_PngEncode512Spng/<level>              libspng (zlib), Up filter
//   BM_PngDecode512Spng, BM_PngDecode512Libpng
// Each reports the output size in bytes as the counter "bytes".
#include "bench/BenchContent.h"
#include "platform/render/PngBackends.h"
#include "platform/render/Texture2D.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {
using namespace voralind;

// Built on the first call and kept for the rest of the run, so the benchmarks that use it share
// one set of pixels. Callers fetch it before their timed loop, which keeps the cost of painting
// out of the results.
std::shared_ptr<Texture2D> Picture()
{
    static std::shared_ptr<Texture2D> picture = [] {
        const auto painted = bench::PaintedPicture(512);
        auto t = std::make_shared<Texture2D>(512, 512);
        t->SetPixels32(painted->Pixels32());
        return t;
    }();
    return picture;
}

// A picture without flat areas (a lit, shaded render, as a camera capture is), to check
// that the filter chosen for painted pictures does not fall apart on other content.
std::shared_ptr<Texture2D> ShadedPicture()
{
    // Built once, like the painted picture, and only when a shaded benchmark asks for it.
    static std::shared_ptr<Texture2D> picture = [] {
        auto t = std::make_shared<Texture2D>(512, 512);
        std::vector<Color32> px(512 * 512);
        uint32_t noise = 1;
        for (int y = 0; y < 512; ++y) {
            for (int x = 0; x < 512; ++x) {
                // Unsigned arithmetic wraps modulo 2^32, so the sequence is well defined and, from
                // the fixed seed 1, identical in each run. That keeps output sizes comparable
                // between runs.
                noise = noise * 1664525u + 1013904223u;
                const float dx = x / 512.0f - 0.5f;
                const float dy = y / 512.0f - 0.5f;
                // Brightness falls with the squared distance from the middle: 0.9 at the centre,
                // where dx and dy are 0, down to 0.1 at the corner x = y = 0, where the squares
                // sum to 0.5.
                const float shade = Mathf::Clamp01(1.0f - 2.0f * (dx * dx + dy * dy)) * 0.8f + 0.1f;
                // The top four bits are used because the low bits of such a generator repeat after
                // short periods. The grain is 0 to 15 steps of 1/255, so the brightest red is
                // about 0.81 + 0.06 = 0.87 and no channel reaches 1.
                const float grain = float(noise >> 28) / 255.0f;
                px[size_t(y) * 512 + size_t(x)] =
                    Color32::FromColor({shade * 0.9f + grain, shade * 0.7f + grain, shade * 0.6f + grain, 1.0f});
            }
        }
        t->SetPixels32(px);
        return t;
    }();
    return picture;
}

// PNG stores its top row first, so the rows are reversed here, once, outside the timed loops of
// the backends.
std::vector<Color32> TopFirst(bool shaded = false)
{
    const auto p = shaded ? ShadedPicture() : Picture();
    std::vector<Color32> rows(p->Pixels32().size());
    for (int y = 0; y < 512; ++y) {
        // Row 0 lands in row 511, at offset 511 * 512 = 261632, and row 511 lands in row 0.
        std::memcpy(&rows[size_t(511 - y) * 512], &p->Pixels32()[size_t(y) * 512], 512 * sizeof(Color32));
    }
    return rows;
}

// Times the texture's own encoder, the call to set against the single backends below. Allocating
// and freeing the output vector is part of each iteration.
void BM_PngEncode512(benchmark::State& state)
{
    const auto picture = Picture();
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<uint8_t> png = picture->EncodeToPNG();
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_PngEncode512)->Unit(benchmark::kMillisecond);

void BM_PngDecode512(benchmark::State& state)
{
    const std::vector<uint8_t> png = Picture()->EncodeToPNG();
    Texture2D texture(1, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(texture.LoadImage(png));
    }
    // Here the counter is the size of the PNG being read, encoded once before the loop.
    state.counters["bytes"] = double(png.size());
}
BENCHMARK(BM_PngDecode512)->Unit(benchmark::kMillisecond);

void BM_PngEncode512Deflate(benchmark::State& state)
{
    const std::vector<Color32> rows = TopFirst();
    size_t bytes = 0;
    for (auto _ : state) {
        // The first benchmark argument is the compression level, the second the number cast to a
        // row filter.
        auto png = PngBackends::EncodeDeflate(512, 512, rows, int(state.range(0)),
                                              PngBackends::RowFilter(state.range(1)));
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = double(bytes);
}
// Each level is paired with each filter, giving 3 * 5 = 15 runs; BM_PngEncode512Deflate/2/4 is
// level 2 with filter 4.
BENCHMARK(BM_PngEncode512Deflate)
    ->ArgsProduct({{1, 2, 4}, {0, 1, 2, 4, 5}})
    ->Unit(benchmark::kMillisecond);

void BM_PngEncode512DeflateShaded(benchmark::State& state)
{
    const std::vector<Color32> rows = TopFirst(true);
    size_t bytes = 0;
    for (auto _ : state) {
        auto png = PngBackends::EncodeDeflate(512, 512, rows, int(state.range(0)),
                                              PngBackends::RowFilter(state.range(1)));
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_PngEncode512DeflateShaded)
    ->ArgsProduct({{1, 2}, {0, 2, 5}})
    ->Unit(benchmark::kMillisecond);

void BM_PngEncode512Libpng(benchmark::State& state)
{
    const std::vector<Color32> rows = TopFirst();
    size_t bytes = 0;
    for (auto _ : state) {
        auto png = PngBackends::EncodeLibpng(512, 512, rows, int(state.range(0)));
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_PngEncode512Libpng)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_PngEncode512Spng(benchmark::State& state)
{
    const std::vector<Color32> rows = TopFirst();
    size_t bytes = 0;
    for (auto _ : state) {
        auto png = PngBackends::EncodeSpng(512, 512, rows, int(state.range(0)));
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_PngEncode512Spng)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// Decodes straight through the backend, without a texture to fill. The input comes from the same
// encoder and picture as in the libpng run, so the two times can be compared.
void BM_PngDecode512Spng(benchmark::State& state)
{
    const std::vector<uint8_t> png = Picture()->EncodeToPNG();
    std::string error;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PngBackends::DecodeSpng(png, error));
    }
}
BENCHMARK(BM_PngDecode512Spng)->Unit(benchmark::kMillisecond);

void BM_PngDecode512Libpng(benchmark::State& state)
{
    const std::vector<uint8_t> png = Picture()->EncodeToPNG();
    std::string error;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PngBackends::DecodeLibpng(png, error));
    }
}
BENCHMARK(BM_PngDecode512Libpng)->Unit(benchmark::kMillisecond);

} // namespace
