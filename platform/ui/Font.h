// Font: a TrueType font rasterised with FreeType into one glyph atlas, a Texture2D
// shared by every text drawn with the font. Glyphs are made on first use at the pixel
// size they are drawn at (so text is crisp at any canvas scale) and kept. The atlas
// grows (512² up to 4096²) as it fills; when even that is full it starts over, which
// costs a frame of re-rasterising, never wrong glyphs.
//
// Atlas texels hold the glyph's coverage in every channel (quads over it are drawn with
// alphaOnlyTexture, which reads red). Row 0 is the bottom row, like every texture.
//
// Ownership: fonts are shared (std::shared_ptr); texts hold them. Main thread only.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Texture2D.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace voralind {

class Font {
public:
    // One rasterised glyph: its block in the atlas and how it sits on the pen, in pixels.
    struct Glyph {
        int atlasX = 0;
        int atlasY = 0;          // bottom row of the block
        int width = 0;           // 0 for glyphs without ink (space)
        int height = 0;
        float offsetX = 0.0f;    // from the pen to the block's left edge
        float offsetY = 0.0f;    // from the baseline up to the block's bottom edge
        float advance = 0.0f;    // pen move after the glyph
    };
    // Vertical metrics at one pixel size (descender is negative: below the baseline).
    struct LineMetrics {
        float ascender = 0.0f;
        float descender = 0.0f;
        float lineHeight = 0.0f;
    };

    // Loading (null with a logged error when the file is missing or not a font)
    static std::shared_ptr<Font> LoadFromFile(const std::filesystem::path& path);
    static std::shared_ptr<Font> LoadFromMemory(std::vector<uint8_t> data, std::string name);
    // The game's font: assets/fonts/DejaVuSans.ttf (the system copy if the asset is missing).
    static std::shared_ptr<Font> Default();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return _name; }

    // Glyphs (a codepoint the font lacks gives its "missing" glyph)
    Glyph GetGlyph(char32_t codepoint, int pixelSize);
    LineMetrics Metrics(int pixelSize);
    bool HasGlyph(char32_t codepoint) const;

    // The atlas as it is now (a new texture after growing or starting over).
    const std::shared_ptr<Texture2D>& Atlas() const { return _atlas; }
    // Bumped whenever the atlas starts over and earlier glyph blocks are gone.
    uint32_t AtlasGeneration() const { return _generation; }
    int GlyphCount() const { return int(_glyphs.size()); }

private:
    struct Face;
    Font(std::unique_ptr<Face> face, std::string name);
    bool Place(int width, int height, int& x, int& y);
    void Grow();
    void StartOver();
    bool SelectSize(int pixelSize);

    std::unique_ptr<Face> _face;
    std::string _name;
    std::shared_ptr<Texture2D> _atlas;
    uint32_t _generation = 0;
    // Shelf packing: rows of the tallest glyph put on them, filled left to right.
    struct Shelf {
        int y = 0;
        int height = 0;
        int nextX = 0;
    };
    std::vector<Shelf> _shelves;
    int _nextShelfY = 0;
    int _selectedSize = 0;
    struct Key {
        char32_t codepoint;
        int pixelSize;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return (size_t(k.codepoint) << 12) ^ size_t(k.pixelSize); }
    };
    std::unordered_map<Key, Glyph, KeyHash> _glyphs;
    std::unordered_map<int, LineMetrics> _metrics;
};

using FontPtr = std::shared_ptr<Font>;

} // namespace voralind
