/*
 * Lays out text in four steps: decode to code points, break into lines, measure and truncate the
 * block, then place glyphs. Breaking is done in whole-size pixels, because that is what glyph
 * advances are given in, while the rectangles and preferred sizes returned are in the element's
 * units. Measuring and placing both fetch glyphs from the font, which can restart its atlas, so
 * the placing step is written to be repeatable.
 */
#include "platform/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>

namespace voralind {
namespace {

// The inverse of DecodeUtf8 for one code point, used to give the kept lines back as text. U+20AC
// becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

struct Line {
    std::u32string text;
    float width = 0.0f; // pixels, without trailing spaces
};

} // namespace

// The lead byte tells how many continuation bytes follow, and each adds six bits: C3 A9 gives
// U+00E9. A broken sequence costs one byte only, so decoding picks up again at the next one: E2 82
// 41 yields two U+FFFD and then "A".
std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b = uint8_t(text[i]);
        int extra = 0;
        char32_t c = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            extra = 3;
        } else {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + size_t(k) >= text.size() || (uint8_t(text[i + size_t(k)]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (uint8_t(text[i + size_t(k)]) & 0x3F);
        }
        if (!ok) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += c;
        i += size_t(extra) + 1;
    }
    return out;
}

TextLayout GenerateText(Font& font, std::string_view text, const TextGenerationSettings& settings)
{
    TextLayout result;
    if (settings.fontSize <= 0.0f || settings.pixelsPerUnit <= 0.0f) {
        return result;
    }
    // Font size 14 at 1.3 pixels per unit is 18.2, so glyphs are made at 18 and unitsPerPixel is
    // 14 / 18. The lower limit of 1 keeps that division valid for tiny text.
    const int pixelSize = std::max(1, int(std::lround(settings.fontSize * settings.pixelsPerUnit)));
    result.pixelSize = pixelSize;
    // Glyphs are made at a whole pixel size; this maps their pixels back onto units so the
    // text keeps exactly its font size.
    const float unitsPerPixel = settings.fontSize / float(pixelSize);
    const Font::LineMetrics metrics = font.Metrics(pixelSize);
    const std::u32string chars = DecodeUtf8(text);

    auto advance = [&](char32_t c) { return font.GetGlyph(c, pixelSize).advance; };
    const float maxWidthPx = settings.rect.width / unitsPerPixel;
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;

    // Break into lines.
    std::vector<Line> lines;
    size_t paragraphStart = 0;
    // The comparison includes the end on purpose: empty text still yields one empty line, and
    // "a\n" yields "a" and an empty line after it.
    while (paragraphStart <= chars.size()) {
        size_t paragraphEnd = chars.find(U'\n', paragraphStart);
        if (paragraphEnd == std::u32string::npos) {
            paragraphEnd = chars.size();
        }
        std::u32string_view paragraph(chars.data() + paragraphStart, paragraphEnd - paragraphStart);
        Line line;
        float penPx = 0.0f;
        size_t i = 0;
        auto finish = [&] {
            // Trailing spaces do not count towards the width used for alignment.
            float w = 0.0f;
            float run = 0.0f;
            for (char32_t c : line.text) {
                run += advance(c);
                if (c != U' ') {
                    w = run;
                }
            }
            line.width = w;
            lines.push_back(line);
            line = {};
            penPx = 0.0f;
        };
        while (i < paragraph.size()) {
            // One word with the spaces before it.
            size_t j = i;
            while (j < paragraph.size() && paragraph[j] == U' ') {
                ++j;
            }
            while (j < paragraph.size() && paragraph[j] != U' ') {
                ++j;
            }
            std::u32string_view word = paragraph.substr(i, j - i);
            float wordPx = 0.0f;
            float inkPx = 0.0f;
            for (char32_t c : word) {
                wordPx += advance(c);
                if (c != U' ') {
                    inkPx = wordPx;
                }
            }
            // Only the width up to the last visible character has to fit. With 100 pixels, the pen
            // at 60 and a 45 pixel " abc", the line is finished, the space skipped and "abc" tried
            // again on the new line. An empty line accepts whatever comes, which is what ends the
            // retrying. The 0.01 absorbs float rounding.
            if (!wrap || penPx + inkPx <= maxWidthPx + 0.01f || line.text.empty()) {
                if (wrap && line.text.empty() && inkPx > maxWidthPx + 0.01f) {
                    // A word longer than the line: break it between characters.
                    for (char32_t c : word) {
                        const float a = advance(c);
                        // At 10 pixels a character and 35 available, "abcdefgh" becomes "abc",
                        // "def" and "gh"; the last piece stays open for the next word. A character
                        // wider than the whole line still gets a line of its own, since an empty
                        // line is never finished here.
                        if (!line.text.empty() && penPx + a > maxWidthPx + 0.01f && c != U' ') {
                            finish();
                        }
                        if (line.text.empty() && c == U' ') {
                            continue;
                        }
                        line.text += c;
                        penPx += a;
                    }
                } else {
                    line.text += word;
                    penPx += wordPx;
                }
                i = j;
            } else {
                finish();
                // The spaces that ended the previous line are not carried over.
                while (i < paragraph.size() && paragraph[i] == U' ') {
                    ++i;
                }
            }
        }
        finish();
        paragraphStart = paragraphEnd + 1;
    }

    const float lineStep = metrics.lineHeight * settings.lineSpacing * unitsPerPixel;
    const float ascender = metrics.ascender * unitsPerPixel;
    const float descender = metrics.descender * unitsPerPixel;
    // The first line takes ascender to descender and each further one adds a line step. With 11,
    // -3 and a step of 16, two lines need 30 and three need 46, so truncating to a height of 40
    // keeps two.
    auto blockHeight = [&](size_t count) {
        return count == 0 ? 0.0f : float(count - 1) * lineStep + (ascender - descender);
    };
    // Measured after wrapping and before truncation, so with Wrap the preferred width is that of
    // the widest broken line.
    for (const Line& l : lines) {
        result.preferredWidth = std::max(result.preferredWidth, l.width * unitsPerPixel);
    }
    result.preferredHeight = blockHeight(lines.size());

    // Truncation keeps the lines that fit completely.
    size_t kept = lines.size();
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        while (kept > 0 && blockHeight(kept) > settings.rect.height + 0.01f) {
            --kept;
        }
    }
    lines.resize(kept);

    const int anchor = int(settings.alignment);
    const int column = anchor % 3; // 0 left, 1 centre, 2 right
    const int row = anchor / 3;    // 0 upper, 1 middle, 2 lower
    const voralind::Rect& r = settings.rect;
    const float height = blockHeight(lines.size());
    // y grows upwards, so top is the upper edge of the text block. A block 30 high in a rectangle
    // from 0 to 40 gets 40, 35 or 30 for upper, middle and lower.
    float top = r.yMax();
    if (row == 1) {
        top = r.y + (r.height + height) * 0.5f;
    } else if (row == 2) {
        top = r.y + height;
    }

    auto place = [&] {
        result.glyphs.clear();
        result.lines.clear();
        for (size_t li = 0; li < lines.size(); ++li) {
            const Line& line = lines[li];
            const float baseline = top - ascender - float(li) * lineStep;
            const float widthUnits = line.width * unitsPerPixel;
            float x = r.x;
            if (column == 1) {
                x = r.x + (r.width - widthUnits) * 0.5f;
            } else if (column == 2) {
                x = r.xMax() - widthUnits;
            }
            float penPx = 0.0f;
            std::string lineText;
            for (char32_t c : line.text) {
                AppendUtf8(lineText, c);
                const Font::Glyph g = font.GetGlyph(c, pixelSize);
                // Glyphs without pixels, such as a space, make no quad but still move the pen
                // below.
                if (g.width > 0 && g.height > 0) {
                    PlacedGlyph placed;
                    placed.codepoint = c;
                    placed.rect = {x + (penPx + g.offsetX) * unitsPerPixel, baseline + g.offsetY * unitsPerPixel,
                                   float(g.width) * unitsPerPixel, float(g.height) * unitsPerPixel};
                    placed.atlasBlock = {g.atlasX, g.atlasY, g.width, g.height};
                    result.glyphs.push_back(placed);
                }
                penPx += g.advance;
            }
            result.lines.push_back(std::move(lineText));
        }
    };
    // Read after the measuring, which fetches glyphs too, so only a restart during placing counts.
    // Blocks noted before such a restart would point at texels that no longer hold their glyphs.
    const uint32_t generation = font.AtlasGeneration();
    place();
    if (font.AtlasGeneration() != generation) {
        place(); // the atlas started over while placing: place again on the new one
    }
    result.atlas = font.Atlas();
    return result;
}

} // namespace voralind
