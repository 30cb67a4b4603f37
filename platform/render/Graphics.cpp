/*
 * Copies, resamples and blends 32-bit texels on the processor, and hands textured quads to
 * QuadDraw::Stamp. Blit takes the first path that fits: a plain copy for equal sizes, a block mean
 * when both axes shrink by the same whole factor, else weighted taps applied to rows and then to
 * columns. Copies and blits read a source whose pixel span is empty as all-zero texels. The vector
 * forms of the block mean must round exactly as the scalar one does, or results would differ
 * between machines.
 */
#include "platform/render/Graphics.h"

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/QuadDraw.h"
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace voralind {
namespace {

// One destination texel's sources along an axis, weights summing to 1 << WeightBits.
constexpr int WeightBits = 12;
// Texel i owns the taps from start[i] up to start[i + 1], so start holds one entry more than there
// are destination texels.
struct AxisTaps {
    std::vector<uint32_t> start; // first tap index into src/weight per destination texel
    std::vector<uint32_t> src;
    std::vector<uint32_t> weight;
};

// Both counts must be positive; Blit checks this before calling.
AxisTaps BuildTaps(int srcCount, int dstCount)
{
    AxisTaps taps;
    taps.start.reserve(size_t(dstCount) + 1);
    const double scale = double(srcCount) / double(dstCount);
    std::vector<double> raw;
    for (int i = 0; i < dstCount; ++i) {
        taps.start.push_back(uint32_t(taps.src.size()));
        raw.clear();
        const size_t first = taps.src.size();
        if (srcCount > dstCount) {
            // Area average: every source texel under [i, i + 1) × scale, by the part it covers.
            const double a = i * scale;
            const double b = (i + 1) * scale;
            // With 3 texels into 2 the scale is 1.5: the first destination texel covers source 0
            // whole and half of source 1, giving weights 2/3 and 1/3, stored as 2731 and 1365.
            for (int s = int(a); s < srcCount && s < b; ++s) {
                const double overlap = std::min(b, double(s + 1)) - std::max(a, double(s));
                // Drops slivers that exist only because i × scale was rounded.
                if (overlap > 1e-9) {
                    taps.src.push_back(uint32_t(s));
                    raw.push_back(overlap / scale);
                }
            }
        } else {
            // Bilinear at the destination texel's centre, clamped to the edge texels.
            const double c = std::clamp((i + 0.5) * scale - 0.5, 0.0, double(srcCount - 1));
            const int s0 = int(c);
            const double f = c - s0;
            taps.src.push_back(uint32_t(s0));
            raw.push_back(1.0 - f);
            if (f > 0.0 && s0 + 1 < srcCount) {
                taps.src.push_back(uint32_t(s0 + 1));
                raw.push_back(f);
            }
        }
        // Quantise so the weights sum to exactly one: the remainder goes to the largest.
        uint32_t sum = 0;
        size_t largest = 0;
        for (size_t k = 0; k < raw.size(); ++k) {
            const uint32_t w = uint32_t(raw[k] * (1 << WeightBits) + 0.5);
            taps.weight.push_back(w);
            sum += w;
            if (raw[k] > raw[largest]) {
                largest = k;
            }
        }
        // Three equal taps round to 1365 each, 4095 in all, and the first becomes 1366. When the
        // sum is over 4096 the unsigned difference wraps, and the addition wraps it back to the
        // right value. Without this step a flat colour could shift slightly.
        taps.weight[first + largest] += (1u << WeightBits) - sum;
    }
    taps.start.push_back(uint32_t(taps.src.size()));
    return taps;
}

// The common export case (2048² to 512²): each destination texel is the rounded mean of
// a k × k block, summed row by row without weights. Same texels as the general path.
#if defined(__SSE2__)
// Factors 4, 8 and 16 (the export's 4 above all) with SSE2: each block's rows are read
// four texels at a time and summed in 16-bit lanes (at most 16 × 16 × 255 + 128), then
// rounded by a shift, as the scalar mean below rounds.
void ShrinkByPowerOfTwoSse2(const Color32* src, int sw, Color32* dst, int dw, int dh, int k, int shift)
{
    const __m128i zero = _mm_setzero_si128();
    // Half of the k × k divisor, so the later shift rounds to nearest: 8 for a factor of 4, 128
    // for 16.
    const __m128i half = _mm_set1_epi16(int16_t(1 << (shift - 1)));
    for (int y = 0; y < dh; ++y) {
        const Color32* block = src + size_t(y) * size_t(k) * size_t(sw);
        Color32* out = dst + size_t(y) * size_t(dw);
        for (int x = 0; x < dw; ++x, block += k) {
            __m128i acc = zero;
            for (int r = 0; r < k; ++r) {
                const Color32* row = block + size_t(r) * size_t(sw);
                for (int g = 0; g < k; g += 4) {
                    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + g));
                    // Widens four texels to 16 bits a channel and adds the upper pair to the
                    // lower, leaving two partial r, g, b, a sums in acc.
                    acc = _mm_add_epi16(acc, _mm_add_epi16(_mm_unpacklo_epi8(v, zero), _mm_unpackhi_epi8(v, zero)));
                }
            }
            // Folds the two partial sums into one in the low half.
            acc = _mm_add_epi16(acc, _mm_srli_si128(acc, 8));
            // The shift must be the logical one: sums can pass 32767, and an arithmetic shift
            // would take them for negative numbers.
            acc = _mm_srli_epi16(_mm_add_epi16(acc, half), shift);
            // Every lane is at most 255 by now, so packing to bytes clamps nothing.
            const int texel = _mm_cvtsi128_si32(_mm_packus_epi16(acc, acc));
            std::memcpy(static_cast<void*>(&out[x]), &texel, sizeof texel);
        }
    }
}

#if defined(__x86_64__) || defined(__i386__)
// The export's factor 4 with AVX2: two blocks side by side in each 256-bit row load (one
// in each 128-bit lane), the same sums and rounding as the SSE2 form. Odd widths end
// with one SSE2 block.
__attribute__((target("avx2"))) void ShrinkBy4Avx2(const Color32* src, int sw, Color32* dst, int dw, int dh)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i half = _mm256_set1_epi16(8);
    for (int y = 0; y < dh; ++y) {
        const Color32* block = src + size_t(y) * 4 * size_t(sw);
        Color32* out = dst + size_t(y) * size_t(dw);
        int x = 0;
        // Each load reads eight texels, two whole blocks, so the loop stops while a pair still
        // fits; otherwise the last row's load could run past the source.
        for (; x + 2 <= dw; x += 2, block += 8) {
            __m256i acc = zero;
            for (int r = 0; r < 4; ++r) {
                const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + size_t(r) * size_t(sw)));
                // The 256-bit unpack and byte shift work inside each 128-bit lane, so the two
                // neighbouring blocks never mix.
                acc = _mm256_add_epi16(acc, _mm256_add_epi16(_mm256_unpacklo_epi8(v, zero), _mm256_unpackhi_epi8(v, zero)));
            }
            acc = _mm256_add_epi16(acc, _mm256_srli_si256(acc, 8));
            acc = _mm256_srli_epi16(_mm256_add_epi16(acc, half), 4);
            const __m256i packed = _mm256_packus_epi16(acc, acc);
            const int a = _mm256_extract_epi32(packed, 0);
            // Element 4 is the first 32 bits of the upper lane, which holds the second block's
            // mean.
            const int b = _mm256_extract_epi32(packed, 4);
            std::memcpy(static_cast<void*>(&out[x]), &a, sizeof a);
            std::memcpy(static_cast<void*>(&out[x + 1]), &b, sizeof b);
        }
        if (x < dw) {
            // A one-texel destination, but still with the full source width, which is the stride
            // between the block's rows.
            ShrinkByPowerOfTwoSse2(block, sw, out + x, 1, 1, 4, 4);
        }
    }
}

// Asked at run time because ShrinkBy4Avx2 is compiled for AVX2 whatever the rest of the build
// targets; calling it on a processor without AVX2 would be an illegal instruction.
bool HasAvx2() { return __builtin_cpu_supports("avx2"); }
#endif
#endif

// Needs sw = dw × k and a source of dh × k rows, which Blit has checked. Equal sizes were copied
// earlier, so k is at least 2 here.
void ShrinkByWholeFactor(std::span<const Color32> src, int sw, std::span<Color32> dst, int dw, int dh, int k)
{
#if defined(__SSE2__)
#if defined(__x86_64__) || defined(__i386__)
    static const bool avx2 = HasAvx2();
    if (k == 4 && avx2) {
        ShrinkBy4Avx2(src.data(), sw, dst.data(), dw, dh);
        return;
    }
#endif
    if (k == 4 || k == 8 || k == 16) {
        // The shift is the base-two logarithm of k × k: 16, 64 and 256 give 4, 6 and 8.
        ShrinkByPowerOfTwoSse2(src.data(), sw, dst.data(), dw, dh, k, k == 4 ? 4 : k == 8 ? 6 : 8);
        return;
    }
#endif
    const uint32_t count = uint32_t(k * k);
    // Rounds to nearest: for k = 3 the count is 9 and 4 is added, so a sum of 40 gives 4 and 41
    // gives 5.
    auto mean = [count](uint32_t sum) { return uint8_t((sum + count / 2) / count); };
    // An odd factor would make neighbouring blocks share a two-texel word, so it is summed texel
    // by texel in 32 bits. Large factors come here too, which keeps the 16-bit lanes below from
    // overflowing: at 16 they reach 128 × 255 = 32640.
    if (k % 2 != 0 || k > 16) {
        std::vector<uint32_t> sums(size_t(dw) * 4);
        for (int y = 0; y < dh; ++y) {
            std::fill(sums.begin(), sums.end(), 0u);
            for (int r = 0; r < k; ++r) {
                const Color32* row = &src[size_t(y * k + r) * size_t(sw)];
                for (int x = 0; x < sw; ++x) {
                    uint32_t* acc = &sums[size_t(x / k) * 4];
                    acc[0] += row[x].r;
                    acc[1] += row[x].g;
                    acc[2] += row[x].b;
                    acc[3] += row[x].a;
                }
            }
            for (int x = 0; x < dw; ++x) {
                const uint32_t* acc = &sums[size_t(x) * 4];
                dst[size_t(y) * size_t(dw) + size_t(x)] = {mean(acc[0]), mean(acc[1]), mean(acc[2]), mean(acc[3])};
            }
        }
        return;
    }
    // Even factors up to 16: two texels per 64-bit word, their bytes spread into 16-bit
    // lanes (r, b and g, a of both), summed down the block's rows k × 255 at most.
    constexpr uint64_t Lanes = 0x00FF00FF00FF00FFull;
    const size_t words = size_t(sw) / 2;
    std::vector<uint64_t> rb(words);
    std::vector<uint64_t> ga(words);
    for (int y = 0; y < dh; ++y) {
        std::fill(rb.begin(), rb.end(), 0ull);
        std::fill(ga.begin(), ga.end(), 0ull);
        for (int r = 0; r < k; ++r) {
            const Color32* row = &src[size_t(y * k + r) * size_t(sw)];
            for (size_t w = 0; w < words; ++w) {
                uint64_t v;
                // The copy reads two texels without asking for 8-byte alignment. On a
                // little-endian machine the lowest byte is the first texel's r, which the lane
                // order below relies on.
                std::memcpy(&v, static_cast<const void*>(row + w * 2), sizeof(v));
                rb[w] += v & Lanes;
                ga[w] += (v >> 8) & Lanes;
            }
        }
        const size_t perBlock = size_t(k) / 2;
        for (int x = 0; x < dw; ++x) {
            uint64_t srb = 0;
            uint64_t sga = 0;
            // For k = 6 a block is three words wide, so destination texel 1 sums words 3 to 5.
            for (size_t w = size_t(x) * perBlock; w < size_t(x + 1) * perBlock; ++w) {
                srb += rb[w]; // k × k × 255 / 2 per lane still fits 16 bits
                sga += ga[w];
            }
            auto lane = [](uint64_t v, int i) { return uint32_t((v >> (16 * i)) & 0xFFFF); };
            // Lanes 0 and 2 hold the same channel of a word's two texels, as do 1 and 3. They are
            // added in 32 bits.
            dst[size_t(y) * size_t(dw) + size_t(x)] = {mean(lane(srb, 0) + lane(srb, 2)), mean(lane(sga, 0) + lane(sga, 2)),
                                                       mean(lane(srb, 1) + lane(srb, 3)), mean(lane(sga, 1) + lane(sga, 3))};
        }
    }
}

// Looks only at the dimensions, which keeps Blit's divisions and remainders away from zero;
// whether there are pixels is tested separately.
bool CheckReadable(const Texture& t, const char* what)
{
    if (t.Width() <= 0 || t.Height() <= 0) {
        Log::Error("render", Concat(what, ": texture \"", t.Name(), "\" has no texels"));
        return false;
    }
    return true;
}

} // namespace

void Graphics::DrawTexture(RenderTexture& target, Rect rect, const Texture& texture, Color tint, float rotationDegrees)
{
    QuadDraw::Stamp(target, rect, texture, tint, rotationDegrees);
}

void Graphics::DrawTexture(RenderTexture& target, Rect rect, const Texture& texture, const Material& material)
{
    // A material without a colour draws untinted.
    const Color tint = material.HasProperty(StampProperties::Color) ? material.GetColor(StampProperties::Color)
                                                                    : Color::White();
    QuadDraw::Stamp(target, rect, texture, tint, material.GetVector(StampProperties::Rotation).x);
}

// Coverage must not exceed 1, since mix does not clamp before narrowing to a byte. An opaque
// source at coverage 0.5 over a fully transparent texel gives alpha 127.5, rounded to 128.
void Graphics::BlendTexelOver(Color32& dst, Color32 src, float coverage)
{
    if (coverage <= 0.0f) {
        return;
    }
    const float a = coverage * (float(src.a) / 255.0f);
    auto mix = [a](uint8_t d, uint8_t s) { return uint8_t(std::lround(float(d) + (float(s) - float(d)) * a)); };
    dst = {mix(dst.r, src.r), mix(dst.g, src.g), mix(dst.b, src.b),
           uint8_t(std::lround(255.0f * (a + float(dst.a) / 255.0f * (1.0f - a))))};
}

void Graphics::CopyTexture(const Texture& source, Texture& destination)
{
    if (source.Size() != destination.Size()) {
        Log::Error("render", Concat("CopyTexture: sizes differ (", source.Width(), "x", source.Height(), " into ",
                                    destination.Width(), "x", destination.Height(), ")"));
        return;
    }
    CopyTexture(source, {0, 0, source.Width(), source.Height()}, destination, 0, 0);
}

void Graphics::CopyTexture(const Texture& source, RectInt sourceBlock, Texture& destination, int destX, int destY)
{
    // Cut the block to the source, then to the destination, moving the target with it.
    RectInt block = sourceBlock.Intersect({0, 0, source.Width(), source.Height()});
    // A block starting at x = −2 and aimed at destination x = 5 loses two columns, so its first
    // remaining column goes to 7.
    destX += block.x - sourceBlock.x;
    destY += block.y - sourceBlock.y;
    const RectInt target = RectInt{destX, destY, block.width, block.height}.Intersect(
        {0, 0, destination.Width(), destination.Height()});
    if (target.IsEmpty()) {
        return;
    }
    // The same in the other direction: aimed at x = −3, the target starts at 0 and the source
    // skips three columns.
    block.x += target.x - destX;
    block.y += target.y - destY;
    const std::span<const Color32> src = source.Pixels32();
    const std::span<Color32> dst = destination.PixelsForWrite(target);
    const size_t sw = size_t(source.Width());
    const size_t dw = size_t(destination.Width());
    for (int row = 0; row < target.height; ++row) {
        // The span covers the whole destination, not just the rectangle asked for, so rows are
        // indexed by its full width.
        Color32* d = &dst[size_t(target.y + row) * dw + size_t(target.x)];
        if (src.empty()) {
            std::memset(static_cast<void*>(d), 0, size_t(target.width) * sizeof(Color32));
        } else {
            std::memcpy(d, &src[size_t(block.y + row) * sw + size_t(block.x)], size_t(target.width) * sizeof(Color32));
        }
    }
}

void Graphics::Blit(const Texture& source, Texture& destination)
{
    if (!CheckReadable(source, "Blit") || !CheckReadable(destination, "Blit")) {
        return;
    }
    if (source.Size() == destination.Size()) {
        CopyTexture(source, destination);
        return;
    }
    const int sw = source.Width();
    const int sh = source.Height();
    const int dw = destination.Width();
    const int dh = destination.Height();
    const std::span<const Color32> src = source.Pixels32();
    const std::span<Color32> dst = destination.PixelsForWrite({0, 0, dw, dh});
    if (src.empty()) {
        std::fill(dst.begin(), dst.end(), Color32{0, 0, 0, 0});
        return;
    }
    // The factor must be the same on both axes: 2048 × 1024 into 512 × 256 qualifies with 4, while
    // 2048 × 2048 into 512 × 1024 goes to the weighted path.
    if (sw % dw == 0 && sh % dh == 0 && sw / dw == sh / dh) {
        ShrinkByWholeFactor(src, sw, dst, dw, dh, sw / dw);
        return;
    }
    const AxisTaps tx = BuildTaps(sw, dw);
    const AxisTaps ty = BuildTaps(sh, dh);

    // Rows first: each source row shrunk or grown to dw texels, kept with four extra bits
    // of precision (value × 16) so the column pass rounds only once.
    std::vector<uint16_t> rows(size_t(sh) * size_t(dw) * 4);
    for (int y = 0; y < sh; ++y) {
        const Color32* in = &src[size_t(y) * size_t(sw)];
        uint16_t* out = &rows[size_t(y) * size_t(dw) * 4];
        for (int x = 0; x < dw; ++x) {
            uint32_t acc[4] = {0, 0, 0, 0};
            for (uint32_t k = tx.start[size_t(x)]; k < tx.start[size_t(x) + 1]; ++k) {
                const Color32 c = in[tx.src[k]];
                const uint32_t w = tx.weight[k];
                acc[0] += c.r * w;
                acc[1] += c.g * w;
                acc[2] += c.b * w;
                acc[3] += c.a * w;
            }
            for (int ch = 0; ch < 4; ++ch) {
                // The weights add 12 bits and 4 are kept, so 8 are shifted off after adding half,
                // 128. Full white is 255 × 4096 >> 8 = 4080, well within 16 bits.
                out[x * 4 + ch] = uint16_t((acc[ch] + (1u << (WeightBits - 5))) >> (WeightBits - 4));
            }
        }
    }
    // Then columns.
    std::vector<uint32_t> acc(size_t(dw) * 4);
    for (int y = 0; y < dh; ++y) {
        std::fill(acc.begin(), acc.end(), 0u);
        // Adds whole source rows one after another, so memory is read in order rather than down
        // each column.
        for (uint32_t k = ty.start[size_t(y)]; k < ty.start[size_t(y) + 1]; ++k) {
            const uint16_t* in = &rows[size_t(ty.src[k]) * size_t(dw) * 4];
            const uint32_t w = ty.weight[k];
            for (size_t i = 0; i < acc.size(); ++i) {
                acc[i] += in[i] * w;
            }
        }
        Color32* out = &dst[size_t(y) * size_t(dw)];
        constexpr int shift = WeightBits + 4;
        for (int x = 0; x < dw; ++x) {
            auto q = [&](int ch) {
                // Removes the 12 weight bits and the 4 extra bits together. White comes to 4080 ×
                // 4096 >> 16 = 255 exactly, because the weights sum to exactly 4096.
                return uint8_t(std::min<uint32_t>(255u, (acc[size_t(x) * 4 + size_t(ch)] + (1u << (shift - 1))) >> shift));
            };
            out[x] = {q(0), q(1), q(2), q(3)};
        }
    }
}

} // namespace voralind
