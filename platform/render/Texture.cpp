/*
 * Stores a texture's texels on the CPU, row by row, and records what changed. Texels are allocated
 * lazily: writers call EnsurePixels first, and reads of a texture without texels give transparent
 * black. Writes pass through MarkChanged, which raises the version and grows one dirty rect. Big
 * stores get memory suited to huge pages.
 */
#include "platform/render/Texture.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace voralind {
namespace {
// Incremented before use, so the first id is 1; atomic, so textures made on different threads get
// different ids.
std::atomic<uint64_t> g_lastTextureId{0};
} // namespace

// Requests below 2 MiB go to malloc; larger ones are aligned to 2 MiB so that the kernel can back
// them with huge pages.
template <>
void* PixelAllocator<Color32>::AllocatePixelMemory(size_t bytes)
{
    constexpr size_t hugePage = size_t(2) << 20;
    if (bytes < hugePage) {
        // malloc(0) may return null, which would pass for a failure, so at least one byte is asked
        // for.
        void* p = std::malloc(std::max<size_t>(bytes, 1));
        if (!p) {
            throw std::bad_alloc();
        }
        return p;
    }
    // aligned_alloc wants a multiple of the alignment: 3 MiB becomes 4 MiB.
    const size_t rounded = (bytes + hugePage - 1) / hugePage * hugePage;
    void* p = std::aligned_alloc(hugePage, rounded);
    if (!p) {
        throw std::bad_alloc();
    }
#if defined(MADV_HUGEPAGE)
    madvise(p, rounded, MADV_HUGEPAGE); // a hint: without huge pages it still works
#endif
    return p;
}

template <>
void PixelAllocator<Color32>::FreePixelMemory(void* p, size_t)
{
    // free takes memory from both malloc and aligned_alloc.
    std::free(p);
}

// An empty rect adds nothing; otherwise its position, often (0, 0), would stretch the result
// towards the origin.
RectInt RectInt::Union(const RectInt& o) const
{
    if (o.IsEmpty()) {
        return *this;
    }
    if (IsEmpty()) {
        return o;
    }
    const int x0 = std::min(x, o.x);
    const int y0 = std::min(y, o.y);
    return {x0, y0, std::max(xMax(), o.xMax()) - x0, std::max(yMax(), o.yMax()) - y0};
}

RectInt RectInt::Intersect(const RectInt& o) const
{
    const int x0 = std::max(x, o.x);
    const int y0 = std::max(y, o.y);
    const int x1 = std::min(xMax(), o.xMax());
    const int y1 = std::min(yMax(), o.yMax());
    // Rects that merely touch share no texel and give the empty rect, never a negative size.
    if (x1 <= x0 || y1 <= y0) {
        return {};
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Sets the size only, with negatives taken as 0; texels come with the first Allocate or
// EnsurePixels.
Texture::Texture(int width, int height, bool sRGB)
    : _id(++g_lastTextureId), _width(std::max(width, 0)), _height(std::max(height, 0)), _sRGB(sRGB)
{
    if (width < 0 || height < 0) {
        Log::Error("render", Concat("Texture size must not be negative: ", width, " x ", height));
    }
}

void Texture::Allocate(int width, int height)
{
    _width = std::max(width, 0);
    _height = std::max(height, 0);
    _pixels.assign(size_t(_width) * size_t(_height), Color32{0, 0, 0, 0});
    ++_version;
    _dirty = _pixels.empty() ? RectInt{} : RectInt{0, 0, _width, _height};
}

void Texture::FreePixels()
{
    // Swapping with a temporary gives the memory back, whereas clear() would keep the capacity.
    PixelStore().swap(_pixels);
    ++_version;
    _dirty = {};
}

// Existing texels are left alone. A fresh allocation marks the whole texture dirty, so a first
// small write still reports all of it.
void Texture::EnsurePixels()
{
    if (_pixels.empty() && _width > 0 && _height > 0) {
        Allocate(_width, _height);
    }
}

Color32 Texture::GetPixel32(int x, int y) const
{
    if (_pixels.empty()) {
        return {0, 0, 0, 0};
    }
    // Coordinates outside repeat the edge texel.
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    return _pixels[size_t(y) * size_t(_width) + size_t(x)];
}

Color Texture::GetPixelBilinear(float u, float v) const
{
    if (_pixels.empty()) {
        return Color::Clear();
    }
    // Texel centres sit at (i + 0.5) / size.
    const float fx = u * float(_width) - 0.5f;
    const float fy = v * float(_height) - 0.5f;
    // Floor, not a cast: at u = 0, fx is -0.5, which floors to -1 with tx = 0.5, while a cast
    // would give 0 and a negative weight.
    const float x0f = std::floor(fx);
    const float y0f = std::floor(fy);
    const float tx = fx - x0f;
    const float ty = fy - y0f;
    const int x0 = int(x0f);
    const int y0 = int(y0f);
    const Color c00 = GetPixel(x0, y0);
    const Color c10 = GetPixel(x0 + 1, y0);
    const Color c01 = GetPixel(x0, y0 + 1);
    const Color c11 = GetPixel(x0 + 1, y0 + 1);
    auto lerp = [](Color a, Color b, float t) {
        return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    };
    return lerp(lerp(c00, c10, tx), lerp(c01, c11, tx), ty);
}

std::vector<Color32> Texture::GetPixels32(RectInt block) const
{
    std::vector<Color32> result;
    // A block reaching outside is refused whole rather than clipped, and the result is empty.
    if (block.IsEmpty() || block.x < 0 || block.y < 0 || block.xMax() > _width || block.yMax() > _height) {
        Log::Error("render", Concat("GetPixels32: block ", block.x, ",", block.y, " ", block.width, "x", block.height,
                                    " is outside the texture \"", _name, "\" (", _width, "x", _height, ")"));
        return result;
    }
    result.resize(size_t(block.width) * size_t(block.height));
    if (_pixels.empty()) {
        std::fill(result.begin(), result.end(), Color32{0, 0, 0, 0});
        return result;
    }
    for (int row = 0; row < block.height; ++row) {
        const Color32* src = &_pixels[size_t(block.y + row) * size_t(_width) + size_t(block.x)];
        std::memcpy(&result[size_t(row) * size_t(block.width)], src, size_t(block.width) * sizeof(Color32));
    }
    return result;
}

void Texture::SetPixel32(int x, int y, Color32 c)
{
    // Unlike the block calls, a point outside is skipped without a log entry.
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    EnsurePixels();
    _pixels[size_t(y) * size_t(_width) + size_t(x)] = c;
    MarkChanged({x, y, 1, 1});
}

bool Texture::SetPixels32(std::span<const Color32> pixels)
{
    // On a texture of size zero this block is empty, so the call logs an error and returns false.
    return SetPixels32({0, 0, _width, _height}, pixels);
}

bool Texture::SetPixels32(RectInt block, std::span<const Color32> pixels)
{
    if (block.IsEmpty() || block.x < 0 || block.y < 0 || block.xMax() > _width || block.yMax() > _height) {
        Log::Error("render", Concat("SetPixels32: block ", block.x, ",", block.y, " ", block.width, "x", block.height,
                                    " is outside the texture \"", _name, "\" (", _width, "x", _height, ")"));
        return false;
    }
    // Both checks come before EnsurePixels, so a refused call neither allocates nor changes the
    // version.
    if (pixels.size() != size_t(block.width) * size_t(block.height)) {
        Log::Error("render", Concat("SetPixels32: ", pixels.size(), " texels given for a block of ",
                                    size_t(block.width) * size_t(block.height), " in \"", _name, "\""));
        return false;
    }
    EnsurePixels();
    for (int row = 0; row < block.height; ++row) {
        // The input is packed at the block's width while the store steps by the texture's width,
        // hence one copy per row.
        Color32* dst = &_pixels[size_t(block.y + row) * size_t(_width) + size_t(block.x)];
        std::memcpy(dst, &pixels[size_t(row) * size_t(block.width)], size_t(block.width) * sizeof(Color32));
    }
    MarkChanged(block);
    return true;
}

void Texture::Fill(Color32 c)
{
    EnsurePixels();
    std::fill(_pixels.begin(), _pixels.end(), c);
    MarkChanged({0, 0, _width, _height});
}

std::span<Color32> Texture::PixelsForWrite(RectInt changed)
{
    EnsurePixels();
    // Marked before the caller writes. The span covers the whole texture, so writes outside the
    // given rect would not be recorded as dirty.
    MarkChanged(changed);
    return _pixels;
}

std::span<Color32> Texture::PixelsForReadback()
{
    EnsurePixels();
    // Raises the version but leaves the dirty rect as it was, unlike PixelsForWrite.
    ++_version;
    return _pixels;
}

void Texture::MarkChanged(RectInt changed)
{
    // A change wholly outside the texture ends here and leaves the version alone.
    changed = changed.Intersect({0, 0, _width, _height});
    if (changed.IsEmpty()) {
        return;
    }
    ++_version;
    // One rect covers all changes: single texels at (0, 0) and (9, 9) make a dirty area of 10 x
    // 10.
    _dirty = _dirty.Union(changed);
}

} // namespace voralind
