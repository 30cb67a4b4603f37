#include "platform/render/QuadDraw.h"

#include "platform/core/Log.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace voralind {
namespace {

// Texels are handled as words: r in the low byte, as Color32 lies in memory here.
static_assert(std::endian::native == std::endian::little && sizeof(Color32) == 4);

constexpr uint32_t Mask = 0x00FF00FFu;
constexpr uint32_t Half = 0x00800080u;
constexpr int64_t One = 65536; // 16.16 fixed point

// Brushes prepared for drawing, by texture, version and tint. A stroke uses one brush
// and one colour; a few entries cover switching back and forth.
struct PreparedBrush {
    uint64_t textureId = 0;
    uint64_t version = 0;
    Color tint;
    int width = 0;  // the brush's own size
    int height = 0;
    int stride = 0; // width + 2
    // (width + 2) × (height + 2) with a clamped border: premultiplied RGBA8, or for a
    // single-colour brush its alpha alone (in the low byte) and the colour in `color`.
    std::vector<uint32_t> texels;
    std::vector<uint8_t> alphas; // the same alphas as bytes, for a single-colour brush
    bool singleColor = false;
    Color32 color;     // tinted colour of a single-colour brush (alpha unused)
    bool empty = true; // no texel has alpha
    // Octagon around the non-empty texels in bordered coordinates: x, y, x + y, x − y.
    double minX = 0, maxX = 0, minY = 0, maxY = 0, minS = 0, maxS = 0, minD = 0, maxD = 0;
    uint64_t lastUse = 0;
};

constexpr size_t CacheSize = 4;
std::array<PreparedBrush, CacheSize> g_cache;
uint64_t g_useCounter = 0;

uint32_t Pack(Color32 c) { return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24; }

void Prepare(PreparedBrush& p, const Texture& brush, Color tint)
{
    p.textureId = brush.Id();
    p.version = brush.Version();
    p.tint = tint;
    p.width = brush.Width();
    p.height = brush.Height();
    p.stride = p.width + 2;
    p.texels.assign(size_t(p.stride) * size_t(p.height + 2), 0u);
    const std::span<const Color32> src = brush.Pixels32();
    const float tr = Mathf::Clamp01(tint.r);
    const float tg = Mathf::Clamp01(tint.g);
    const float tb = Mathf::Clamp01(tint.b);
    const float ta = Mathf::Clamp01(tint.a);
    const auto q = [](float v) { return uint8_t(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    // A brush whose visible texels all have one colour (the usual white mask) needs its
    // alpha only: footprints a quarter the size, which matters more than the blend.
    p.singleColor = true;
    bool first = true;
    for (const Color32& c : src) {
        if (q(c.a / 255.0f * ta) == 0) {
            continue;
        }
        const Color32 tinted{q(c.r / 255.0f * tr), q(c.g / 255.0f * tg), q(c.b / 255.0f * tb), 255};
        if (first) {
            p.color = tinted;
            first = false;
        } else if (!(tinted == p.color)) {
            p.singleColor = false;
            break;
        }
    }
    p.alphas.assign(p.singleColor ? p.texels.size() + 4 : 0, 0); // + 4: whole-word reads (SampleAlphaRowAvx2)
    p.empty = true;
    p.minX = p.minY = p.minS = p.minD = std::numeric_limits<double>::max();
    p.maxX = p.maxY = p.maxS = p.maxD = std::numeric_limits<double>::lowest();
    for (int y = 0; y < p.height + 2; ++y) {
        const int sy = std::clamp(y - 1, 0, p.height - 1);
        for (int x = 0; x < p.stride; ++x) {
            const int sx = std::clamp(x - 1, 0, p.width - 1);
            const Color32 c = src[size_t(sy) * size_t(p.width) + size_t(sx)];
            const float a = c.a / 255.0f * ta;
            const uint8_t a8 = q(a);
            if (a8 == 0) {
                continue; // nothing to draw here
            }
            p.texels[size_t(y) * size_t(p.stride) + size_t(x)] =
                p.singleColor ? a8 : Pack({q(c.r / 255.0f * tr * a), q(c.g / 255.0f * tg * a), q(c.b / 255.0f * tb * a), a8});
            if (p.singleColor) {
                p.alphas[size_t(y) * size_t(p.stride) + size_t(x)] = a8;
            }
            p.empty = false;
            p.minX = std::min(p.minX, double(x));
            p.maxX = std::max(p.maxX, double(x));
            p.minY = std::min(p.minY, double(y));
            p.maxY = std::max(p.maxY, double(y));
            p.minS = std::min(p.minS, double(x + y));
            p.maxS = std::max(p.maxS, double(x + y));
            p.minD = std::min(p.minD, double(x - y));
            p.maxD = std::max(p.maxD, double(x - y));
        }
    }
}

const PreparedBrush& GetPrepared(const Texture& brush, Color tint)
{
    ++g_useCounter;
    PreparedBrush* oldest = &g_cache[0];
    for (PreparedBrush& p : g_cache) {
        if (p.textureId == brush.Id() && p.version == brush.Version() && p.tint == tint) {
            p.lastUse = g_useCounter;
            return p;
        }
        if (p.lastUse < oldest->lastUse) {
            oldest = &p;
        }
    }
    Prepare(*oldest, brush, tint);
    oldest->lastUse = g_useCounter;
    return *oldest;
}

// Floor and ceiling of a / b for b > 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// Narrows [i0, i1) to the i with lo <= p0 + i × d < hi (exact integer arithmetic).
void ClipExact(int64_t p0, int64_t d, int64_t lo, int64_t hi, int64_t& i0, int64_t& i1)
{
    if (d == 0) {
        if (p0 < lo || p0 >= hi) {
            i1 = i0;
        }
        return;
    }
    if (d > 0) {
        i0 = std::max(i0, CeilDiv(lo - p0, d));
        i1 = std::min(i1, CeilDiv(hi - p0, d));
    } else {
        i0 = std::max(i0, FloorDiv(p0 - hi, -d) + 1);
        i1 = std::min(i1, FloorDiv(p0 - lo, -d) + 1);
    }
}

// Narrows [i0, i1) towards the i with lo < b + i × a < hi, keeping a texel of slack (conservative).
void ClipLoose(double b, double a, double lo, double hi, int64_t& i0, int64_t& i1)
{
    if (std::fabs(a) < 1e-12) {
        if (b <= lo || b >= hi) {
            i1 = i0;
        }
        return;
    }
    double t0 = (lo - b) / a;
    double t1 = (hi - b) / a;
    if (t0 > t1) {
        std::swap(t0, t1);
    }
    // Far outside any texture: keeps the conversions below defined.
    t0 = std::clamp(t0, -1e9, 1e9);
    t1 = std::clamp(t1, -1e9, 1e9);
    i0 = std::max(i0, int64_t(std::floor(t0)) - 1);
    i1 = std::min(i1, int64_t(std::ceil(t1)) + 1);
}

// Bilinear sample of the prepared brush at (px, py), bordered 16.16 coordinates
// (premultiplied RGBA8 as a word).
uint32_t Sample(const PreparedBrush& brush, int32_t px, int32_t py)
{
    const int stride = brush.stride;
    const uint32_t fx = (uint32_t(px) >> 8) & 0xFFu;
    const uint32_t fy = (uint32_t(py) >> 8) & 0xFFu;
    const uint32_t* p = brush.texels.data() + (py >> 16) * stride + (px >> 16);
    const uint32_t t00 = p[0];
    const uint32_t t01 = p[1];
    const uint32_t t10 = p[stride];
    const uint32_t t11 = p[stride + 1];
    const uint32_t gx = 256u - fx;
    const uint32_t gy = 256u - fy;
    const uint32_t rbT = (((t00 & Mask) * gx + (t01 & Mask) * fx + Half) >> 8) & Mask;
    const uint32_t agT = ((((t00 >> 8) & Mask) * gx + ((t01 >> 8) & Mask) * fx + Half) >> 8) & Mask;
    const uint32_t rbB = (((t10 & Mask) * gx + (t11 & Mask) * fx + Half) >> 8) & Mask;
    const uint32_t agB = ((((t10 >> 8) & Mask) * gx + ((t11 >> 8) & Mask) * fx + Half) >> 8) & Mask;
    const uint32_t rb = ((rbT * gy + rbB * fy + Half) >> 8) & Mask;
    const uint32_t ag = ((agT * gy + agB * fy + Half) >> 8) & Mask;
    return rb | (ag << 8);
}

// Sample() for the alpha plane of a single-colour brush: one channel, the same rounding.
inline uint32_t SampleAlpha(const PreparedBrush& brush, int32_t px, int32_t py)
{
    const int stride = brush.stride;
    const uint32_t fx = (uint32_t(px) >> 8) & 0xFFu;
    const uint32_t fy = (uint32_t(py) >> 8) & 0xFFu;
    const uint8_t* p = brush.alphas.data() + (py >> 16) * stride + (px >> 16);
    const uint32_t top = (p[0] * (256u - fx) + p[1] * fx + 128u) >> 8;
    const uint32_t bottom = (p[stride] * (256u - fx) + p[stride + 1] * fx + 128u) >> 8;
    return (top * (256u - fy) + bottom * fy + 128u) >> 8;
}

void SampleAlphaRowPortable(const PreparedBrush& brush, int32_t px, int32_t py, int32_t dx, int32_t dy, int n,
                            uint32_t* out)
{
    for (int i = 0; i < n; ++i, px += dx, py += dy) {
        out[i] = SampleAlpha(brush, px, py);
    }
}

#if defined(__x86_64__)
// The two alpha taps in a word's low bytes, weighted and rounded.
__attribute__((target("avx2"), always_inline)) inline __m256i LerpTapsAvx2(__m256i taps, __m256i gx, __m256i fx)
{
    const __m256i byte = _mm256_set1_epi32(0xFF);
    const __m256i a0 = _mm256_and_si256(taps, byte);
    const __m256i a1 = _mm256_and_si256(_mm256_srli_epi32(taps, 8), byte);
    return _mm256_srli_epi32(
        _mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi32(a0, gx), _mm256_mullo_epi32(a1, fx)), _mm256_set1_epi32(128)),
        8);
}

// SampleAlpha for eight positions at once: one 32-bit gather brings both taps of a row.
__attribute__((target("avx2"))) void SampleAlphaRowAvx2(const PreparedBrush& brush, int32_t px, int32_t py,
                                                         int32_t dx, int32_t dy, int n, uint32_t* out)
{
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i vx = _mm256_add_epi32(_mm256_set1_epi32(px), _mm256_mullo_epi32(lane, _mm256_set1_epi32(dx)));
    __m256i vy = _mm256_add_epi32(_mm256_set1_epi32(py), _mm256_mullo_epi32(lane, _mm256_set1_epi32(dy)));
    const __m256i stepX = _mm256_set1_epi32(dx * 8);
    const __m256i stepY = _mm256_set1_epi32(dy * 8);
    const __m256i stride = _mm256_set1_epi32(brush.stride);
    const __m256i byte = _mm256_set1_epi32(0xFF);
    const __m256i w256 = _mm256_set1_epi32(256);
    const __m256i half = _mm256_set1_epi32(128);
    const int* top = reinterpret_cast<const int*>(brush.alphas.data());
    const int* bottom = reinterpret_cast<const int*>(brush.alphas.data() + brush.stride);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i idx = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(vy, 16), stride),
                                             _mm256_srai_epi32(vx, 16));
        const __m256i fx = _mm256_and_si256(_mm256_srli_epi32(vx, 8), byte);
        const __m256i fy = _mm256_and_si256(_mm256_srli_epi32(vy, 8), byte);
        const __m256i t = _mm256_i32gather_epi32(top, idx, 1); // bytes: tap 00, tap 01, ...
        const __m256i b = _mm256_i32gather_epi32(bottom, idx, 1);
        const __m256i gx = _mm256_sub_epi32(w256, fx);
        const __m256i rt = LerpTapsAvx2(t, gx, fx);
        const __m256i rb = LerpTapsAvx2(b, gx, fx);
        const __m256i v = _mm256_srli_epi32(
            _mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi32(rt, _mm256_sub_epi32(w256, fy)), _mm256_mullo_epi32(rb, fy)),
                             half),
            8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), v);
        vx = _mm256_add_epi32(vx, stepX);
        vy = _mm256_add_epi32(vy, stepY);
    }
    SampleAlphaRowPortable(brush, px + dx * i, py + dy * i, dx, dy, n - i, out + i);
}
#endif

// "Over" with a premultiplied source: dst = src + dst × (255 − src alpha) / 255, rounded,
// on all four channels (colour by the brush alpha, alpha composited over). Because the
// source is premultiplied no channel can pass 255, so the bytes never carry.
inline uint32_t Over(uint32_t s, uint32_t d)
{
    const uint32_t inv = 255u - (s >> 24);
    uint32_t x = (d & Mask) * inv + Half;
    x = ((x + ((x >> 8) & Mask)) >> 8) & Mask;
    uint32_t y = ((d >> 8) & Mask) * inv + Half;
    y = ((y + ((y >> 8) & Mask)) >> 8) & Mask;
    return (x | (y << 8)) + s;
}

// "Over" for a texel of a single-colour brush with alpha a: dst = (C × a + dst × (255 − a))
// / 255, rounded once, on all four channels (C's alpha is 255). colorRb holds C.r and C.b
// in 16-bit halves, colorGa C.g and 255. Neither sum passes 255 × 255: no half carries.
inline uint32_t OverColor(uint32_t a, uint32_t colorRb, uint32_t colorGa, uint32_t d)
{
    const uint32_t inv = 255u - a;
    uint32_t x = colorRb * a + (d & Mask) * inv + Half;
    x = ((x + ((x >> 8) & Mask)) >> 8) & Mask;
    uint32_t y = colorGa * a + ((d >> 8) & Mask) * inv + Half;
    y = ((y + ((y >> 8) & Mask)) >> 8) & Mask;
    return x | (y << 8);
}

// The span blends of a kernel: premultiplied texels (Over), or alphas of one colour
// (OverColor), over n target texels.
struct PortableKernel {
    static void Alphas(Color32* dst, const uint8_t* alphas, int n, uint32_t colorRb, uint32_t colorGa)
    {
        for (int i = 0; i < n; ++i) {
            uint32_t d;
            std::memcpy(&d, static_cast<const void*>(dst + i), sizeof(d));
            d = OverColor(alphas[i], colorRb, colorGa, d);
            std::memcpy(static_cast<void*>(dst + i), &d, sizeof(d));
        }
    }

    static void Texels(Color32* dst, const uint32_t* texels, int n)
    {
        for (int i = 0; i < n; ++i) {
            uint32_t d;
            std::memcpy(&d, static_cast<const void*>(dst + i), sizeof(d));
            d = Over(texels[i], d);
            std::memcpy(static_cast<void*>(dst + i), &d, sizeof(d));
        }
    }
};

// The vector kernels work on 16-bit lanes: Over and OverColor above, several texels at once.

// Any processor: the compiler's 128-bit vector types (SSE2, NEON), four texels a step.
using U32x4 = uint32_t __attribute__((vector_size(16)));
using U16x8 = uint16_t __attribute__((vector_size(16)));

inline U32x4 Over4(U32x4 s, U32x4 d)
{
    U32x4 inv = 255u - (s >> 24);
    const U16x8 inv16 = __builtin_bit_cast(U16x8, inv | (inv << 16));
    U16x8 x = __builtin_bit_cast(U16x8, d & Mask) * inv16 + uint16_t(128);
    x = (x + (x >> 8)) >> 8;
    U16x8 y = __builtin_bit_cast(U16x8, (d >> 8) & Mask) * inv16 + uint16_t(128);
    y = (y + (y >> 8)) >> 8;
    return (__builtin_bit_cast(U32x4, x) | (__builtin_bit_cast(U32x4, y) << 8)) + s;
}

inline U32x4 OverColor4(U32x4 a, U16x8 colorRb, U16x8 colorGa, U32x4 d)
{
    const U16x8 a16 = __builtin_bit_cast(U16x8, a | (a << 16));
    const U16x8 inv16 = uint16_t(255) - a16;
    U16x8 x = colorRb * a16 + __builtin_bit_cast(U16x8, d & Mask) * inv16 + uint16_t(128);
    x = (x + (x >> 8)) >> 8;
    U16x8 y = colorGa * a16 + __builtin_bit_cast(U16x8, (d >> 8) & Mask) * inv16 + uint16_t(128);
    y = (y + (y >> 8)) >> 8;
    return __builtin_bit_cast(U32x4, x) | (__builtin_bit_cast(U32x4, y) << 8);
}

struct VectorKernel {
    static void Alphas(Color32* dst, const uint8_t* alphas, int n, uint32_t colorRb, uint32_t colorGa)
    {
        const U16x8 rb = __builtin_bit_cast(U16x8, U32x4{} + colorRb);
        const U16x8 ga = __builtin_bit_cast(U16x8, U32x4{} + colorGa);
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            U32x4 d;
            std::memcpy(&d, static_cast<const void*>(dst + i), sizeof(d));
            d = OverColor4(U32x4{alphas[i], alphas[i + 1], alphas[i + 2], alphas[i + 3]}, rb, ga, d);
            std::memcpy(static_cast<void*>(dst + i), &d, sizeof(d));
        }
        PortableKernel::Alphas(dst + i, alphas + i, n - i, colorRb, colorGa);
    }

    static void Texels(Color32* dst, const uint32_t* texels, int n)
    {
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            U32x4 s;
            std::memcpy(&s, texels + i, sizeof(s));
            U32x4 d;
            std::memcpy(&d, static_cast<const void*>(dst + i), sizeof(d));
            d = Over4(s, d);
            std::memcpy(static_cast<void*>(dst + i), &d, sizeof(d));
        }
        PortableKernel::Texels(dst + i, texels + i, n - i);
    }
};

#if defined(__x86_64__)
// Processors with AVX2: eight texels a step.

// x / 255 rounded, x <= 255 × 255, in 16-bit lanes: ((x + 128) × 257) >> 16, which is
// the (x + 128 + ((x + 128) >> 8)) >> 8 of the other kernels in two instructions.
__attribute__((target("avx2"), always_inline)) inline __m256i Div255Avx2(__m256i x)
{
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// d × inv / 255, rounded, with inv in both 16-bit halves of each texel: r and b in rb, g
// and a in ga (the halves of each texel's word).
__attribute__((target("avx2"), always_inline)) inline void ScaleAvx2(__m256i d, __m256i inv, __m256i& rb, __m256i& ga)
{
    rb = Div255Avx2(_mm256_mullo_epi16(_mm256_and_si256(d, _mm256_set1_epi32(int(Mask))), inv));
    ga = Div255Avx2(_mm256_mullo_epi16(_mm256_srli_epi16(d, 8), inv));
}

// Over() on eight premultiplied texels.
__attribute__((target("avx2"), always_inline)) inline __m256i Over8Avx2(__m256i s, __m256i d)
{
    const __m256i alphaTwice = _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1, //
                                                3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1);
    const __m256i inv = _mm256_sub_epi16(_mm256_set1_epi32(int(Mask)), _mm256_shuffle_epi8(s, alphaTwice));
    __m256i rb;
    __m256i ga;
    ScaleAvx2(d, inv, rb, ga);
    return _mm256_add_epi32(_mm256_or_si256(rb, _mm256_slli_epi16(ga, 8)), s);
}

// OverColor() on eight texels of a single-colour footprint.
__attribute__((target("avx2"), always_inline)) inline __m256i OverColor8Avx2(__m128i alphas, __m256i colorRb,
                                                                             __m256i colorGa, __m256i d)
{
    const __m256i a = _mm256_cvtepu8_epi16(_mm_unpacklo_epi8(alphas, alphas)); // in both halves of each texel
    const __m256i inv = _mm256_sub_epi16(_mm256_set1_epi32(int(Mask)), a);
    const __m256i rb = _mm256_add_epi16(_mm256_mullo_epi16(colorRb, a),
                                        _mm256_mullo_epi16(_mm256_and_si256(d, _mm256_set1_epi32(int(Mask))), inv));
    const __m256i ga = _mm256_add_epi16(_mm256_mullo_epi16(colorGa, a), _mm256_mullo_epi16(_mm256_srli_epi16(d, 8), inv));
    return _mm256_or_si256(Div255Avx2(rb), _mm256_slli_epi16(Div255Avx2(ga), 8));
}

// The spans: whole steps of eight, and the last texels of a span as one more step ending
// at its end, computed from the target before any step is stored (the texels it shares
// with the step before get the same values twice). Spans under eight texels go under a
// mask. Every step reads its eight alphas (or texels) from its start, so a footprint
// keeps 8 entries of padding at its end.
struct Avx2Kernel {
    template <class Step>
    __attribute__((target("avx2"), always_inline)) static void Span(int* out, int n, Step step)
    {
        if (n < 8) {
            const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
            _mm256_maskstore_epi32(out, lanes, step(0, _mm256_maskload_epi32(out, lanes)));
            return;
        }
        __m256i* last = reinterpret_cast<__m256i*>(out + n - 8);
        const __m256i tail = step(n - 8, _mm256_loadu_si256(last));
        for (int i = 0; i + 8 <= n; i += 8) {
            __m256i* p = reinterpret_cast<__m256i*>(out + i);
            _mm256_storeu_si256(p, step(i, _mm256_loadu_si256(p)));
        }
        _mm256_storeu_si256(last, tail);
    }

    __attribute__((target("avx2"))) static void Alphas(Color32* dst, const uint8_t* alphas, int n, uint32_t colorRb,
                                                       uint32_t colorGa)
    {
        const __m256i rb = _mm256_set1_epi32(int(colorRb));
        const __m256i ga = _mm256_set1_epi32(int(colorGa));
        Span(reinterpret_cast<int*>(dst), n, [&](int i, __m256i d) __attribute__((target("avx2"), always_inline)) {
            return OverColor8Avx2(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(alphas + i)), rb, ga, d);
        });
    }

    __attribute__((target("avx2"))) static void Texels(Color32* dst, const uint32_t* texels, int n)
    {
        Span(reinterpret_cast<int*>(dst), n, [&](int i, __m256i d) __attribute__((target("avx2"), always_inline)) {
            return Over8Avx2(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + i)), d);
        });
    }
};

bool HasAvx2() { return __builtin_cpu_supports("avx2"); }
#else
using Avx2Kernel = VectorKernel;
bool HasAvx2() { return false; }
#endif

QuadDraw::Kernel g_kernel = HasAvx2() ? QuadDraw::Kernel::Avx2 : QuadDraw::Kernel::Vector;

// A stamp's footprint, precomputed: the premultiplied samples of one brush, tint,
// square size, sub-texel offset and angle step, row after row of a local grid whose
// origin is the square's lower-left corner rounded down to whole texels.
struct FootprintGroup;

// A footprint row: its first local column and how many texels follow (0: none).
struct RowSpan {
    uint16_t column;
    uint16_t count;
};

struct Footprint {
    FootprintGroup* group = nullptr;
    int32_t angleStep = 0;
    int32_t firstRow = 0;       // the local row of rows[0]
    std::vector<RowSpan> rows;  // consecutive rows; their texels follow each other
    std::vector<uint32_t> texels; // premultiplied; or, for a single-colour brush, empty and:
    std::vector<uint8_t> alphas;
    uint32_t colorRb = 0;         // see OverColor
    uint32_t colorGa = 0;
    size_t bytes = 0;
    bool recentlyUsed = false; // see FootprintCache::Trim
    size_t ringIndex = 0;
};

// Everything a footprint depends on but the angle: a stroke keeps to one of these.
struct FootprintGroupKey {
    uint64_t brushId = 0;
    uint64_t brushVersion = 0;
    uint32_t bits[8] = {}; // tint r, g, b, a, width, height, x offset, y offset (float bits)

    friend bool operator==(const FootprintGroupKey&, const FootprintGroupKey&) = default;
};

struct FootprintGroupKeyHash {
    size_t operator()(const FootprintGroupKey& k) const
    {
        uint64_t h = k.brushId * 0x9E3779B97F4A7C15ull ^ k.brushVersion * 0xC2B2AE3D27D4EB4Full;
        for (uint32_t b : k.bits) {
            h = (h ^ b) * 0x100000001B3ull;
        }
        return size_t(h ^ (h >> 29));
    }
};

struct FootprintGroup {
    FootprintGroupKey key;
    std::array<Footprint*, QuadDraw::AngleSteps> byStep{};
    int count = 0;
};

// The footprints by group and angle step. A stamp finds its group by comparing with the
// last one used (a stroke's stamps share it) and its footprint by indexing: no hashing
// and no list to reorder on the way to the blend, whose target misses dominate.
class FootprintCache {
public:
    const Footprint* Find(const FootprintGroupKey& key, int32_t step)
    {
        FootprintGroup* group = FindGroup(key);
        Footprint* f = group ? group->byStep[size_t(step)] : nullptr;
        if (f) {
            f->recentlyUsed = true;
        }
        return f;
    }

    const Footprint* Add(const FootprintGroupKey& key, int32_t step, std::unique_ptr<Footprint> footprint)
    {
        FootprintGroup* group = FindGroup(key);
        if (!group) {
            auto created = std::make_unique<FootprintGroup>();
            created->key = key;
            group = created.get();
            _groups.emplace(key, std::move(created));
            _bytes += GroupBytes;
        }
        Footprint* f = footprint.get();
        f->group = group;
        f->angleStep = step;
        f->ringIndex = _ring.size();
        f->recentlyUsed = true; // new ones get a round too
        group->byStep[size_t(step)] = f;
        ++group->count;
        _bytes += f->bytes;
        _ring.push_back(std::move(footprint));
        _last = group;
        Trim(f);
        return f;
    }

    void SetBudget(size_t bytes)
    {
        _budget = bytes;
        Trim(nullptr);
    }
    size_t Bytes() const { return _bytes; }
    void Clear()
    {
        _ring.clear();
        _groups.clear();
        _last = nullptr;
        _hand = 0;
        _bytes = 0;
    }

private:
    static constexpr size_t GroupBytes = sizeof(FootprintGroup) + 64;

    FootprintGroup* FindGroup(const FootprintGroupKey& key)
    {
        if (_last && _last->key == key) {
            return _last;
        }
        const auto it = _groups.find(key);
        _last = it == _groups.end() ? nullptr : it->second.get();
        return _last;
    }

    // Drops footprints while over the budget, never `keep`: the clock's hand gives one
    // used (or added) since it last passed another round, which is nearly least recently
    // used at no cost per stamp.
    void Trim(const Footprint* keep)
    {
        while (_bytes > _budget && _ring.size() > (keep ? 1u : 0u)) {
            if (_hand >= _ring.size()) {
                _hand = 0;
            }
            Footprint* f = _ring[_hand].get();
            if (f == keep || f->recentlyUsed) {
                f->recentlyUsed = false;
                ++_hand;
                continue;
            }
            Remove(f);
        }
    }

    void Remove(Footprint* f)
    {
        FootprintGroup* group = f->group;
        group->byStep[size_t(f->angleStep)] = nullptr;
        _bytes -= f->bytes;
        const size_t at = f->ringIndex;
        std::swap(_ring[at], _ring.back());
        _ring[at]->ringIndex = at;
        _ring.pop_back(); // f is gone
        if (--group->count == 0) {
            if (_last == group) {
                _last = nullptr;
            }
            _bytes -= GroupBytes;
            _groups.erase(group->key);
        }
    }

    std::unordered_map<FootprintGroupKey, std::unique_ptr<FootprintGroup>, FootprintGroupKeyHash> _groups;
    std::vector<std::unique_ptr<Footprint>> _ring; // the clock
    FootprintGroup* _last = nullptr;
    size_t _hand = 0;
    size_t _bytes = 0;
    size_t _budget = 24u << 20;
};

FootprintCache& Cache()
{
    static FootprintCache cache;
    return cache;
}

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// Samples the brush over the local grid. offsetX/Y: the square's lower-left corner
// within its first texel (0..1); the texels covered are those whose centres lie inside
// the square and whose brush position lies inside the brush picture.
std::unique_ptr<Footprint> BuildFootprint(const PreparedBrush& brush, float width, float height, float offsetX,
                                          float offsetY, double angleDegrees)
{
    auto f = std::make_unique<Footprint>();
    if (brush.empty) {
        f->bytes = sizeof(Footprint) + 64;
        return f; // nothing visible: no rows
    }
    const double x0 = offsetX;
    const double x1 = double(offsetX) + width;
    const double y0 = offsetY;
    const double y1 = double(offsetY) + height;
    const int64_t col0 = int64_t(std::ceil(x0 - 0.5));
    const int64_t col1 = int64_t(std::ceil(x1 - 0.5));
    const int64_t row0 = int64_t(std::ceil(y0 - 0.5));
    const int64_t row1 = int64_t(std::ceil(y1 - 0.5));

    // Brush position (bordered texel space) of the local texel centre (i, j): rotate back
    // by the angle about the square's centre, scale to the brush.
    const double angle = angleDegrees * (Mathf::PI / 180.0);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double cx = (x0 + x1) * 0.5;
    const double cy = (y0 + y1) * 0.5;
    const double kx = brush.width / double(width);
    const double ky = brush.height / double(height);
    const double ax = c * kx;  // d px / d i
    const double bx = s * kx;  // d px / d j
    const double ay = -s * ky; // d py / d i
    const double by = c * ky;  // d py / d j
    const double ox = (0.5 - cx) * ax + (0.5 - cy) * bx + brush.width * 0.5 + 0.5;
    const double oy = (0.5 - cx) * ay + (0.5 - cy) * by + brush.height * 0.5 + 0.5;
    const int64_t dx = std::llround(ax * One);
    const int64_t dy = std::llround(ay * One);
    // Inside the brush picture: bordered position in [0.5, size + 0.5).
    const int64_t loX = One / 2;
    const int64_t hiX = brush.width * One + One / 2;
    const int64_t loY = One / 2;
    const int64_t hiY = brush.height * One + One / 2;

    std::vector<uint32_t> row;
    for (int64_t j = row0; j < row1; ++j) {
        const int64_t px0 = std::llround((bx * double(j) + ox) * One); // at i = 0
        const int64_t py0 = std::llround((by * double(j) + oy) * One);
        int64_t i0 = col0;
        int64_t i1 = col1;
        ClipExact(px0, dx, loX, hiX, i0, i1);
        ClipExact(py0, dy, loY, hiY, i0, i1);
        if (i0 >= i1) {
            continue;
        }
        // Skip what the octagon of non-empty brush texels rules out (widened by the bilinear reach).
        const double fpx = double(px0) / One;
        const double fpy = double(py0) / One;
        const double fax = double(dx) / One;
        const double fay = double(dy) / One;
        ClipLoose(fpx, fax, brush.minX - 1.0, brush.maxX + 1.0, i0, i1);
        ClipLoose(fpy, fay, brush.minY - 1.0, brush.maxY + 1.0, i0, i1);
        ClipLoose(fpx + fpy, fax + fay, brush.minS - 2.0, brush.maxS + 2.0, i0, i1);
        ClipLoose(fpx - fpy, fax - fay, brush.minD - 2.0, brush.maxD + 2.0, i0, i1);
        // The exact clips bound every position, so all four taps stay inside the bordered brush.
        row.resize(size_t(std::max<int64_t>(i1 - i0, 0)));
        const int32_t px = int32_t(px0 + i0 * dx);
        const int32_t py = int32_t(py0 + i0 * dy);
        if (brush.singleColor) {
#if defined(__x86_64__)
            if (g_kernel == QuadDraw::Kernel::Avx2) {
                SampleAlphaRowAvx2(brush, px, py, int32_t(dx), int32_t(dy), int(row.size()), row.data());
            } else
#endif
            {
                SampleAlphaRowPortable(brush, px, py, int32_t(dx), int32_t(dy), int(row.size()), row.data());
            }
        } else {
            for (size_t k = 0; k < row.size(); ++k) {
                row[k] = Sample(brush, px + int32_t(k) * int32_t(dx), py + int32_t(k) * int32_t(dy));
            }
        }
        size_t first = 0;
        size_t last = row.size();
        while (first < last && row[first] == 0) {
            ++first;
        }
        while (last > first && row[last - 1] == 0) {
            --last;
        }
        if (first == last) {
            continue;
        }
        // Rows from the first one drawn on; a gap between two gets empty rows.
        if (f->rows.empty()) {
            f->firstRow = int32_t(j);
        }
        f->rows.resize(size_t(j - f->firstRow));
        f->rows.push_back({uint16_t(i0 + int64_t(first)), uint16_t(last - first)});
        if (brush.singleColor) {
            for (size_t k = first; k < last; ++k) {
                f->alphas.push_back(uint8_t(row[k]));
            }
        } else {
            f->texels.insert(f->texels.end(), row.begin() + std::ptrdiff_t(first), row.begin() + std::ptrdiff_t(last));
        }
    }
    if (brush.singleColor) {
        f->colorRb = uint32_t(brush.color.r) | uint32_t(brush.color.b) << 16;
        f->colorGa = uint32_t(brush.color.g) | 255u << 16;
    }
    // Padding for the vector kernels' whole-step reads (see Avx2Kernel).
    if (brush.singleColor) {
        f->alphas.resize(f->alphas.size() + 8, 0);
    } else {
        f->texels.resize(f->texels.size() + 8, 0);
    }
    f->texels.shrink_to_fit();
    f->alphas.shrink_to_fit();
    f->rows.shrink_to_fit();
    f->bytes = sizeof(Footprint) + f->texels.size() * sizeof(uint32_t) + f->alphas.size() +
               f->rows.size() * sizeof(RowSpan) + 64;
    return f;
}

// Where a footprint lands: the target's texels and the local grid's origin on it.
struct Placement {
    Color32* pixels;
    int64_t width;
    int64_t height;
    int64_t x;
    int64_t y;
};

// Rows ahead whose target texels are requested while a row is blended: on a big target
// every row is its own cache lines (and page), and their misses then overlap the work.
constexpr int64_t PrefetchRows = 8;

// Blends a footprint's rows into the target, clipped at its edges; returns the texels
// changed (empty if none).
template <class Kernel, bool Alphas>
inline RectInt DrawRows(const Footprint& f, const Placement& at)
{
    const RowSpan* rows = f.rows.data();
    const int64_t bottom = at.y + f.firstRow; // target row of rows[0]
    const int64_t r0 = std::max<int64_t>(0, -bottom);
    const int64_t r1 = std::min<int64_t>(int64_t(f.rows.size()), at.height - bottom);
    if (r0 >= r1) {
        return {};
    }
    // The texels of row r on the target: [x0, x1) of target row bottom + r.
    const auto clip = [&](int64_t r, int64_t& x0, int64_t& x1) {
        const int64_t column = at.x + rows[r].column;
        x0 = std::max<int64_t>(column, 0);
        x1 = std::min<int64_t>(column + rows[r].count, at.width);
        return x0 < x1;
    };
    size_t offset = 0;
    for (int64_t r = 0; r < r0; ++r) {
        offset += rows[r].count;
    }
    int64_t minX = at.width;
    int64_t maxX = 0;
    int64_t minY = -1;
    int64_t maxY = -1;
    // NOTE: the prefetches stay in this loop's body: g++ takes a helper holding only
    // prefetches for one without effects and drops its calls.
    for (int64_t r = r0 - PrefetchRows; r < r1; ++r) {
        int64_t x0;
        int64_t x1;
        const int64_t ahead = r + PrefetchRows;
        if (ahead >= r0 && ahead < r1 && clip(ahead, x0, x1)) {
            const Color32* line = at.pixels + (bottom + ahead) * at.width;
            const char* first = reinterpret_cast<const char*>(line + x0);
            const char* last = reinterpret_cast<const char*>(line + x1) - 1;
            for (const char* p = first; p < last; p += 64) {
                __builtin_prefetch(p, 1);
            }
            __builtin_prefetch(last, 1);
        }
        if (r < r0) {
            continue;
        }
        if (clip(r, x0, x1)) {
            const int64_t y = bottom + r;
            Color32* dst = at.pixels + y * at.width + x0;
            const size_t from = offset + size_t(x0 - at.x - rows[r].column);
            if constexpr (Alphas) {
                Kernel::Alphas(dst, f.alphas.data() + from, int(x1 - x0), f.colorRb, f.colorGa);
            } else {
                Kernel::Texels(dst, f.texels.data() + from, int(x1 - x0));
            }
            minX = std::min(minX, x0);
            maxX = std::max(maxX, x1);
            minY = minY < 0 ? y : minY;
            maxY = y + 1;
        }
        offset += rows[r].count;
    }
    if (minY < 0) {
        return {};
    }
    return {int(minX), int(minY), int(maxX - minX), int(maxY - minY)};
}

template <class Kernel>
inline RectInt Draw(const Footprint& f, const Placement& at)
{
    return f.alphas.empty() ? DrawRows<Kernel, false>(f, at) : DrawRows<Kernel, true>(f, at);
}

RectInt DrawPortable(const Footprint& f, const Placement& at) { return Draw<PortableKernel>(f, at); }
RectInt DrawVector(const Footprint& f, const Placement& at) { return Draw<VectorKernel>(f, at); }
#if defined(__x86_64__)
// flatten: the rows' loop is shared with the other kernels, and only here may it inline AVX2 code.
__attribute__((target("avx2"), flatten)) RectInt DrawAvx2(const Footprint& f, const Placement& at)
{
    return Draw<Avx2Kernel>(f, at);
}
#else
RectInt DrawAvx2(const Footprint& f, const Placement& at) { return DrawVector(f, at); }
#endif

} // namespace

bool QuadDraw::HasKernel(Kernel kernel) { return kernel != Kernel::Avx2 || HasAvx2(); }
QuadDraw::Kernel QuadDraw::CurrentKernel() { return g_kernel; }
void QuadDraw::SetKernel(Kernel kernel)
{
    if (HasKernel(kernel) && kernel != g_kernel) {
        g_kernel = kernel;
        Cache().Clear(); // footprints are sampled with the kernel's sampler too: start afresh
    }
}
void QuadDraw::SetCacheBudget(size_t bytes) { Cache().SetBudget(bytes); }
size_t QuadDraw::CacheBytes() { return Cache().Bytes(); }
void QuadDraw::ClearCache() { Cache().Clear(); }

void QuadDraw::Stamp(RenderTexture& target, Rect rect, const Texture& brushTexture, Color tint, float rotationDegrees)
{
    if (brushTexture.Width() <= 0 || brushTexture.Height() <= 0 || !brushTexture.IsCreated()) {
        Log::Warning("render", Concat("DrawTexture: brush \"", brushTexture.Name(), "\" has no texels"));
        return;
    }
    const int W = target.Width();
    const int H = target.Height();
    if (W <= 0 || H <= 0 || !(rect.width > 0.0f) || !(rect.height > 0.0f) || !std::isfinite(rotationDegrees) ||
        !std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) ||
        !std::isfinite(rect.height)) {
        return;
    }
    if (rect.width > MaxStampSize || rect.height > MaxStampSize) {
        Log::Warning("render", Concat("DrawTexture: a ", rect.width, " x ", rect.height, " quad is larger than ",
                                      MaxStampSize, " texels; not drawn"));
        return;
    }
    // The square's lower-left corner in texel space (y up; pixel-space y runs down from the top).
    const double left = rect.x;
    const double bottom = double(H) - rect.y - rect.height;
    if (left >= W || bottom >= H || left + rect.width <= 0.0 || bottom + rect.height <= 0.0) {
        return;
    }
    const double baseX = std::floor(left);
    const double baseY = std::floor(bottom);
    const float offsetX = float(left - baseX);
    const float offsetY = float(bottom - baseY);

    double turns = std::fmod(double(rotationDegrees), 360.0);
    if (turns < 0.0) {
        turns += 360.0;
    }
    const int32_t step = int32_t(std::llround(turns * AngleSteps / 360.0)) % AngleSteps;

    FootprintGroupKey key;
    key.brushId = brushTexture.Id();
    key.brushVersion = brushTexture.Version();
    const uint32_t bits[8] = {Bits(tint.r), Bits(tint.g),  Bits(tint.b),   Bits(tint.a),
                              Bits(rect.width), Bits(rect.height), Bits(offsetX), Bits(offsetY)};
    std::copy(std::begin(bits), std::end(bits), key.bits);
    const Footprint* footprint = Cache().Find(key, step);
    if (!footprint) {
        const PreparedBrush& brush = GetPrepared(brushTexture, tint);
        footprint = Cache().Add(key, step, BuildFootprint(brush, rect.width, rect.height, offsetX, offsetY,
                                                          step * (360.0 / AngleSteps)));
    }

    const Placement at{target.PixelsForWrite({}).data(), W, H, int64_t(baseX), int64_t(baseY)};
    RectInt changed;
    switch (g_kernel) {
    case Kernel::Avx2:
        changed = DrawAvx2(*footprint, at);
        break;
    case Kernel::Vector:
        changed = DrawVector(*footprint, at);
        break;
    case Kernel::Portable:
        changed = DrawPortable(*footprint, at);
        break;
    }
    if (!changed.IsEmpty()) {
        target.MarkChanged(changed);
    }
}

} // namespace voralind
