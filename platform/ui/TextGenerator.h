// TextGenerator: lays out a UTF-8 string in a rectangle with a font: lines broken at
// "\n" and (when wrapping) between words, or inside a word too long for a line; lines
// aligned by the text anchor; lines that do not fit dropped when truncating. The result
// is glyph rectangles in the rectangle's space and their blocks in the font's atlas.
#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Font.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace voralind {

// Alignment of text in its rectangle (the values are the nine positions, row by row).
enum class TextAnchor : int32_t {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};
enum class HorizontalWrapMode : int32_t { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode : int32_t { Truncate = 0, Overflow = 1 };

struct TextGenerationSettings {
    voralind::Rect rect;              // where the text goes, in the element's units
    float fontSize = 14.0f;           // em size in the element's units
    float pixelsPerUnit = 1.0f;       // screen pixels per unit: glyphs are made at fontSize × this
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;         // multiplies the font's line height
};

struct PlacedGlyph {
    char32_t codepoint = 0;
    voralind::Rect rect;     // in the element's units
    RectInt atlasBlock;      // texels of the font's atlas
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs; // visible glyphs only
    std::vector<std::string> lines;  // the lines kept, as text
    int pixelSize = 0;
    float preferredWidth = 0.0f;     // widest line, unwrapped by nothing but "\n" breaks
    float preferredHeight = 0.0f;    // height of every line laid out (before truncation)
    std::shared_ptr<Texture2D> atlas; // the atlas the blocks refer to
};

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

TextLayout GenerateText(Font& font, std::string_view text, const TextGenerationSettings& settings);

} // namespace voralind
