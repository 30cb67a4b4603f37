// Texture: the base of every picture the engine draws with. Pixels are a CPU store of
// RGBA8 texels (Color32), row 0 at texture coordinate v = 0 (the bottom row), so
// texel (x, y) covers u in [x, x + 1) / width and v in [y, y + 1) / height.
//
// The GPU mirrors textures: every change bumps Version() and grows DirtyRect(), the
// region changed since the backend last uploaded (it calls ClearDirtyRect() after the
// upload). A texture without pixels (released, or never created) has IsCreated() false.
//
// Ownership: textures are shared (std::shared_ptr); materials, sprites and cameras hold
// them. Releasing frees the pixels only; the object stays valid and can be created again.
#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace voralind {

// A rectangle of whole texels: minimum corner and size.
struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int xMax() const { return x + width; }
    int yMax() const { return y + height; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool Contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    // The smallest rectangle holding both (an empty one adds nothing).
    RectInt Union(const RectInt& o) const;
    // The common part; empty (0, 0, 0, 0) when they do not overlap.
    RectInt Intersect(const RectInt& o) const;
    friend bool operator==(const RectInt&, const RectInt&) = default;
};

// Allocates texel stores. Big ones sit on 2 MiB boundaries with huge pages requested:
// a stamp touches one row per 4 KiB page of a 2048² texture, and the page walks would
// otherwise cost more than the blending.
template <typename T>
struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <typename U>
    PixelAllocator(const PixelAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(AllocatePixelMemory(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { FreePixelMemory(p, n * sizeof(T)); }
    friend bool operator==(const PixelAllocator&, const PixelAllocator&) { return true; }

    static void* AllocatePixelMemory(size_t bytes);
    static void FreePixelMemory(void* p, size_t bytes);
};
using PixelStore = std::vector<Color32, PixelAllocator<Color32>>;

enum class FilterMode : int32_t { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode : int32_t { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

class Texture {
public:
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Identity
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // Unique for the life of the process (never reused, unlike addresses): the GPU mirror's key.
    uint64_t Id() const { return _id; }

    // Description
    int Width() const { return _width; }
    int Height() const { return _height; }
    Vector2Int Size() const { return {_width, _height}; }
    // Colour data is sRGB-encoded. Kept as data only: the CPU draws and copies bytes as they are.
    bool IsSRGB() const { return _sRGB; }
    FilterMode GetFilterMode() const { return _filterMode; }
    void SetFilterMode(FilterMode mode) { _filterMode = mode; ++_version; }
    TextureWrapMode WrapMode() const { return _wrapMode; }
    void SetWrapMode(TextureWrapMode mode) { _wrapMode = mode; ++_version; }
    bool IsCreated() const { return !_pixels.empty(); }

    // Reading pixels (a texture without pixels reads as transparent black)
    // Texel at (x, y), coordinates clamped to the texture.
    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
    // Bilinear sample at texture coordinate (u, v), clamped to the edges.
    Color GetPixelBilinear(float u, float v) const;
    // All texels, row 0 first; width × height entries (empty without pixels).
    std::span<const Color32> Pixels32() const { return _pixels; }
    std::vector<Color32> GetPixels32() const { return {_pixels.begin(), _pixels.end()}; }
    // Texels of a block, row by row from its bottom row; empty when the block leaves the texture.
    std::vector<Color32> GetPixels32(RectInt block) const;

    // Writing pixels (each marks its region changed; a texture without pixels is created first)
    void SetPixel32(int x, int y, Color32 c); // outside the texture: ignored
    void SetPixel(int x, int y, Color c) { SetPixel32(x, y, Color32::FromColor(c)); }
    // Replaces every texel; logs an error and changes nothing when the count is not width × height.
    bool SetPixels32(std::span<const Color32> pixels);
    // Replaces a block (row by row from its bottom row); logs an error when it does not fit.
    bool SetPixels32(RectInt block, std::span<const Color32> pixels);
    // Sets every texel to c.
    void Fill(Color32 c);
    // Direct access for hot loops: the whole store, with `changed` marked changed.
    // NOTE: write only inside `changed`; the GPU mirror uploads no more than that.
    std::span<Color32> PixelsForWrite(RectInt changed);
    // For the GPU backend after reading back a GPU render: the store to fill, with the
    // version bumped but nothing marked dirty (the GPU already has these texels).
    std::span<Color32> PixelsForReadback();

    // GPU mirror
    // Bumped by every change of pixels, size or sampling state.
    uint64_t Version() const { return _version; }
    // Texels changed since the last ClearDirtyRect (empty when none).
    RectInt DirtyRect() const { return _dirty; }
    void ClearDirtyRect() { _dirty = {}; }
    // Records a change made through PixelsForWrite's span after the fact.
    void MarkChanged(RectInt changed);

protected:
    Texture(int width, int height, bool sRGB);

    // Sets the size and allocates transparent black texels (no allocation for an empty size).
    void Allocate(int width, int height);
    void FreePixels();
    PixelStore& Store() { return _pixels; }
    void EnsurePixels(); // allocates when there are none

private:
    std::string _name;
    uint64_t _id;
    int _width;
    int _height;
    bool _sRGB;
    FilterMode _filterMode = FilterMode::Bilinear;
    TextureWrapMode _wrapMode = TextureWrapMode::Clamp;
    PixelStore _pixels; // row-major, row 0 = v 0; empty when released
    uint64_t _version = 1;
    RectInt _dirty;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace voralind
