/*
 * Loads fonts through FreeType and rasterises their glyphs on demand into a shared atlas texture.
 * GetGlyph looks in the cache first; on a miss it selects the size, renders, asks Place for room
 * and copies the pixels in. Place enlarges the atlas through Grow, and when that reaches its limit
 * GetGlyph calls StartOver, which drops the cached glyphs. Callers that keep glyph positions must
 * compare AtlasGeneration, and fetch Atlas again after asking for glyphs.
 */
#include "platform/ui/Font.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/storage/FileSystem.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace voralind {
namespace {

constexpr int InitialAtlasSize = 512;
constexpr int MaxAtlasSize = 4096;
constexpr int GlyphPadding = 1; // keeps bilinear sampling from bleeding between glyphs

FT_Library Library()
{
    // One FreeType library for the process, released at exit.
    struct Holder {
        FT_Library library = nullptr;
        Holder()
        {
            if (FT_Init_FreeType(&library) != 0) {
                // Null makes LoadFromMemory return no font and keeps the destructor from releasing
                // a library that never started.
                library = nullptr;
                Log::Error("ui", "Could not start FreeType");
            }
        }
        ~Holder()
        {
            if (library) {
                FT_Done_FreeType(library);
            }
        }
    };
    static Holder holder;
    return holder.library;
}

} // namespace

// Owns the font bytes and the FreeType face together. The destructor body runs before the members
// are destroyed, so the bytes are still there when FT_Done_Face is called.
struct Font::Face {
    std::vector<uint8_t> data; // FreeType reads the face from this memory for its whole life
    FT_Face face = nullptr;
    ~Face()
    {
        if (face) {
            FT_Done_Face(face);
        }
    }
};

std::shared_ptr<Font> Font::LoadFromFile(const std::filesystem::path& path)
{
    std::string why;
    std::optional<std::vector<uint8_t>> data = FileSystem::ReadBytes(path, &why);
    if (!data) {
        Log::Error("ui", Concat("Font not found: ", path.string(), why.empty() ? "" : " (", why, why.empty() ? "" : ")"));
        return nullptr;
    }
    return LoadFromMemory(std::move(*data), path.stem().string());
}

std::shared_ptr<Font> Font::LoadFromMemory(std::vector<uint8_t> data, std::string name)
{
    FT_Library library = Library();
    if (!library) {
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    // The bytes must be in their final place before the face is opened, since FreeType keeps
    // pointing into them.
    face->data = std::move(data);
    if (face->data.empty() ||
        FT_New_Memory_Face(library, face->data.data(), FT_Long(face->data.size()), 0, &face->face) != 0) {
        face->face = nullptr;
        Log::Error("ui", Concat("Not a font: ", name));
        return nullptr;
    }
    // Glyph lookups go through the selected charmap, and callers pass Unicode codepoints.
    FT_Select_Charmap(face->face, FT_ENCODING_UNICODE);
    return std::shared_ptr<Font>(new Font(std::move(face), std::move(name)));
}

std::shared_ptr<Font> Font::Default()
{
    // A weak reference shares the font while someone holds it and lets it go with the last holder.
    // A failed load leaves this empty, so the next call tries again.
    static std::weak_ptr<Font> cached;
    if (std::shared_ptr<Font> font = cached.lock()) {
        return font;
    }
    std::filesystem::path path = Resources::AssetPath("fonts/DejaVuSans.ttf");
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    }
    std::shared_ptr<Font> font = LoadFromFile(path);
    cached = font;
    return font;
}

Font::Font(std::unique_ptr<Face> face, std::string name) : _face(std::move(face)), _name(std::move(name))
{
    _atlas = std::make_shared<Texture2D>(InitialAtlasSize, InitialAtlasSize, false);
    _atlas->SetName(_name + " atlas");
}

Font::~Font() = default;

bool Font::HasGlyph(char32_t codepoint) const { return FT_Get_Char_Index(_face->face, FT_ULong(codepoint)) != 0; }

// A face has one active size at a time, shared by Metrics and GetGlyph, so both select theirs
// before reading from it. The initial 0 matches no request, as both raise sizes to at least 1.
bool Font::SelectSize(int pixelSize)
{
    if (_selectedSize == pixelSize) {
        return true;
    }
    if (FT_Set_Pixel_Sizes(_face->face, 0, FT_UInt(pixelSize)) != 0) {
        return false;
    }
    _selectedSize = pixelSize;
    return true;
}

Font::LineMetrics Font::Metrics(int pixelSize)
{
    pixelSize = std::max(pixelSize, 1);
    if (auto it = _metrics.find(pixelSize); it != _metrics.end()) {
        return it->second;
    }
    LineMetrics m;
    if (SelectSize(pixelSize)) {
        const FT_Size_Metrics& sm = _face->face->size->metrics;
        // FreeType gives these in 1/64 pixel: 832 means 13 pixels.
        m.ascender = float(sm.ascender) / 64.0f;
        m.descender = float(sm.descender) / 64.0f;
        m.lineHeight = float(sm.height) / 64.0f;
    } else {
        m = {float(pixelSize) * 0.8f, -float(pixelSize) * 0.2f, float(pixelSize)};
    }
    _metrics[pixelSize] = m;
    return m;
}

Font::Glyph Font::GetGlyph(char32_t codepoint, int pixelSize)
{
    pixelSize = std::max(pixelSize, 1);
    // Built after the clamp, so sizes of 0 and below share the entry for 1.
    const Key key{codepoint, pixelSize};
    if (auto it = _glyphs.find(key); it != _glyphs.end()) {
        return it->second;
    }
    Glyph g;
    FT_Face face = _face->face;
    if (!SelectSize(pixelSize) ||
        FT_Load_Char(face, FT_ULong(codepoint), FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
        // Unrenderable: an empty glyph of half an em keeps the text's shape.
        g.advance = float(pixelSize) * 0.5f;
        // Kept too, so a glyph that fails isn't tried again at each use.
        _glyphs[key] = g;
        return g;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    g.advance = float(slot->advance.x) / 64.0f;
    g.offsetX = float(slot->bitmap_left);
    g.width = int(bitmap.width);
    g.height = int(bitmap.rows);
    // From the top edge to the bottom edge: a bitmap with its top 10 above the baseline and 13
    // rows high gives -3, reaching below the baseline.
    g.offsetY = float(slot->bitmap_top) - float(g.height);
    if (g.width > 0 && g.height > 0) {
        int x = 0;
        int y = 0;
        if (!Place(g.width, g.height, x, y)) {
            // The atlas is as large as it gets: start over with only what is asked from now on.
            StartOver();
            // The rendered bitmap is still in the glyph slot, as StartOver doesn't touch FreeType.
            // A second failure means the glyph doesn't fit even an empty atlas; it is cached
            // without ink but keeps its advance.
            if (!Place(g.width, g.height, x, y)) {
                Log::Error("ui", Concat("Glyph too large for the font atlas: ", pixelSize, " px"));
                g.width = 0;
                g.height = 0;
                _glyphs[key] = g;
                return g;
            }
        }
        g.atlasX = x;
        g.atlasY = y;
        std::vector<Color32> block(size_t(g.width) * size_t(g.height));
        for (int row = 0; row < g.height; ++row) {
            // FreeType rows run top to bottom; texture rows bottom to top.
            const uint8_t* src = bitmap.buffer + ptrdiff_t(row) * bitmap.pitch;
            // In a block 3 rows high, source row 0 lands in row 2.
            Color32* dst = block.data() + size_t(g.height - 1 - row) * size_t(g.width);
            for (int col = 0; col < g.width; ++col) {
                const uint8_t c = src[col];
                dst[col] = {c, c, c, c};
            }
        }
        _atlas->SetPixels32(RectInt{x, y, g.width, g.height}, block);
    }
    _glyphs[key] = g;
    return g;
}

// Finds room by first fit: an existing shelf, then a new one above the last, then a larger atlas
// and another try. A 20 × 30 glyph needs 21 × 31 with padding and opens a shelf 31 high; an 18 ×
// 25 one then goes on it at x 21 and moves nextX to 40. False means the atlas is at its limit and
// has no room.
bool Font::Place(int width, int height, int& x, int& y)
{
    const int w = width + GlyphPadding;
    const int h = height + GlyphPadding;
    for (;;) {
        const int size = _atlas->Width();
        for (Shelf& shelf : _shelves) {
            if (h <= shelf.height && shelf.nextX + w <= size) {
                x = shelf.nextX;
                y = shelf.y;
                shelf.nextX += w;
                return true;
            }
        }
        if (_nextShelfY + h <= size && w <= size) {
            // The height is fixed here by the first glyph; taller ones need another shelf.
            _shelves.push_back({_nextShelfY, h, w});
            x = 0;
            y = _nextShelfY;
            _nextShelfY += h;
            return true;
        }
        if (size >= MaxAtlasSize) {
            return false;
        }
        Grow();
    }
}

void Font::Grow()
{
    // Blocks keep their texel positions; only the texture coordinates of later quads change.
    const int oldSize = _atlas->Width();
    const int size = oldSize * 2;
    auto grown = std::make_shared<Texture2D>(size, size, false);
    grown->SetName(_atlas->Name());
    // The old pixels go to the bottom left corner, so the positions in cached glyphs and shelves
    // stay valid.
    grown->SetPixels32(RectInt{0, 0, oldSize, oldSize}, _atlas->Pixels32());
    _atlas = std::move(grown);
    // Shelves may now run to the new right edge.
}

// Empties the cache, the shelves and the texture together, since cached positions would otherwise
// point at blocks that are gone. Metrics don't depend on the atlas and are kept.
void Font::StartOver()
{
    Log::Warning("ui", Concat("Font atlas of ", _name, " is full; starting it over"));
    _glyphs.clear();
    _shelves.clear();
    _nextShelfY = 0;
    ++_generation;
    // A new texture rather than a cleared one: whoever still holds the old one keeps its pixels.
    auto fresh = std::make_shared<Texture2D>(_atlas->Width(), _atlas->Height(), false);
    fresh->SetName(_atlas->Name());
    _atlas = std::move(fresh);
}

} // namespace voralind
