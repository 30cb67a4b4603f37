// Font, TextGenerator and Text: glyphs from FreeType in an atlas, lines and alignment.
// Ideas for future tests: kerning once the generator applies it; right-to-left scripts.
#include "tests/platform/ui/UITestScene.h"

#include <algorithm>

namespace voralind::testing {
namespace {

// Follows text from the font to the screen: glyphs rasterised into an atlas, UTF-8 decoding, the
// layout of lines in a rectangle, and the quads that a Text component draws. TestFont loads the
// default font once and shares it, so its atlas keeps the glyphs of earlier tests; the growth test
// therefore loads a font of its own. The layout tests use half a pixel per unit, so a distance in
// units is twice the one in pixels. Expected widths and line steps are mostly measured from the
// font or given loose bounds.
FontPtr TestFont()
{
    static FontPtr font = Font::Default();
    return font;
}

// The box around every glyph of a layout.
Rect InkBox(const TextLayout& layout)
{
    // Starts inside out so that the first glyph sets all four sides. A layout without glyphs would
    // give a box of negative size, so callers need text with at least one.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const PlacedGlyph& g : layout.glyphs) {
        x0 = std::min(x0, g.rect.xMin());
        y0 = std::min(y0, g.rect.yMin());
        x1 = std::max(x1, g.rect.xMax());
        y1 = std::max(y1, g.rect.yMax());
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

TEST(FontTest, DefaultFontLoadsAndRasterisesIntoTheAtlas)
{
    FontPtr font = TestFont();
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->HasGlyph(U'A'));
    const Font::Glyph g = font->GetGlyph(U'A', 32);
    ASSERT_GT(g.width, 10);
    ASSERT_GT(g.height, 15);
    EXPECT_GT(g.advance, 15.0f);
    // Some texel of the glyph's block is fully covered, in every channel.
    int covered = 0;
    for (int y = g.atlasY; y < g.atlasY + g.height; ++y) {
        for (int x = g.atlasX; x < g.atlasX + g.width; ++x) {
            const Color32 c = font->Atlas()->GetPixel32(x, y);
            covered += (c.r == 255 && c.a == 255) ? 1 : 0;
        }
    }
    // Asks for more than a few full texels, so that the glyph has solid strokes and not just soft
    // edges.
    EXPECT_GT(covered, 20);
    // The same glyph again comes from the cache.
    const int count = font->GlyphCount();
    // The result is dropped; only the glyph count matters here.
    font->GetGlyph(U'A', 32);
    EXPECT_EQ(font->GlyphCount(), count);
    // A space has an advance and no ink.
    EXPECT_EQ(font->GetGlyph(U' ', 32).width, 0);
    EXPECT_GT(font->GetGlyph(U' ', 32).advance, 0.0f);
}

TEST(FontTest, GlyphsSitTheRightWayUpInTheAtlas)
{
    // "T" has its bar at the top: the block's top rows hold more ink than its bottom rows.
    FontPtr font = TestFont();
    const Font::Glyph g = font->GetGlyph(U'T', 48);
    // Sums the red channel over one row of the block, so partly covered texels count by their
    // share.
    auto rowInk = [&](int y) {
        int ink = 0;
        for (int x = g.atlasX; x < g.atlasX + g.width; ++x) {
            ink += font->Atlas()->GetPixel32(x, y).r;
        }
        return ink;
    };
    // Atlas rows run upwards, so the highest row is the glyph's top. Both samples lie one row in
    // from the edge, where coverage may be thin.
    EXPECT_GT(rowInk(g.atlasY + g.height - 2), 2 * rowInk(g.atlasY + 1));
}

TEST(FontTest, AtlasGrowsAndKeepsEarlierGlyphs)
{
    // A separate font, so that no glyphs of other tests are in the atlas and its generation can be
    // expected to be 0 at the end.
    FontPtr font = Font::LoadFromFile(Resources::AssetPath("fonts/DejaVuSans.ttf"));
    ASSERT_NE(font, nullptr);
    // A copy of the glyph's place before the atlas grows. The same place is read again afterwards,
    // so growth may not move a block.
    const Font::Glyph first = font->GetGlyph(U'Q', 60);
    const std::vector<Color32> before = font->Atlas()->GetPixels32({first.atlasX, first.atlasY, first.width, first.height});
    // 58 characters at size 120, meant to need more room than a width of 512 gives.
    for (char32_t c = U'A'; c <= U'z'; ++c) {
        font->GetGlyph(c, 120);
    }
    EXPECT_GT(font->Atlas()->Width(), 512);
    EXPECT_EQ(font->Atlas()->GetPixels32({first.atlasX, first.atlasY, first.width, first.height}), before);
    // Growing alone leaves the generation unchanged, as the earlier glyphs are still where they
    // were.
    EXPECT_EQ(font->AtlasGeneration(), 0u);
}

TEST(FontTest, MissingOrBrokenFontsAreLogged)
{
    // Must exist before the loads, whose messages it is to catch.
    LogCapture log;
    EXPECT_EQ(Font::LoadFromFile("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Font not found: /nonexistent/font.ttf"));
    EXPECT_EQ(Font::LoadFromMemory(std::vector<uint8_t>(100, 7), "junk"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Not a font: junk"));
}

TEST(Utf8Test, DecodesUtf8AndReplacesBrokenBytes)
{
    // One character each of one, two, three and four bytes.
    EXPECT_EQ(DecodeUtf8("a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"), (std::u32string{U'a', U'\u00e9', U'\u20ac', U'\U0001F600'}));
    // The literal is split because a hex escape takes every hex digit that follows, and "b" is
    // one.
    EXPECT_EQ(DecodeUtf8("a\xff" "b"), (std::u32string{U'a', U'\uFFFD', U'b'}));
    // A three-byte sequence cut short: each of its two bytes gives a replacement character of its
    // own.
    EXPECT_EQ(DecodeUtf8("\xe2\x82"), (std::u32string{U'\uFFFD', U'\uFFFD'}));
}

class TextGeneratorTest : public ::testing::Test {
protected:
    // The rectangle is in units. Font size 40 at half a pixel per unit makes glyphs of 20 pixels,
    // which is why other tests ask for the metrics of size 20.
    TextLayout Generate(std::string_view text, Rect rect, TextAnchor anchor = TextAnchor::UpperLeft,
                        HorizontalWrapMode wrap = HorizontalWrapMode::Wrap,
                        VerticalWrapMode vertical = VerticalWrapMode::Truncate)
    {
        TextGenerationSettings s;
        s.rect = rect;
        s.fontSize = 40.0f;
        s.pixelsPerUnit = 0.5f;
        s.alignment = anchor;
        s.horizontalOverflow = wrap;
        s.verticalOverflow = vertical;
        return GenerateText(*TestFont(), text, s);
    }
};

TEST_F(TextGeneratorTest, GlyphsAreMadeAtTheirScreenSize)
{
    const TextLayout l = Generate("Hello", {0, 0, 1000, 200});
    EXPECT_EQ(l.pixelSize, 20);
    EXPECT_EQ(l.glyphs.size(), 5u);
    EXPECT_EQ(l.lines, (std::vector<std::string>{"Hello"}));
    // Glyph rectangles are in units: twice their pixel size at half a pixel per unit.
    EXPECT_NEAR(l.glyphs[0].rect.height, 2.0f * float(l.glyphs[0].atlasBlock.height), 1e-4f);
    // Loose bounds, a mean of 12 to 40 units for each of the five letters.
    EXPECT_GT(l.preferredWidth, 60.0f);
    EXPECT_LT(l.preferredWidth, 200.0f);
}

TEST_F(TextGeneratorTest, WrapsBetweenWordsAndAtNewlines)
{
    // Measured instead of written as a number, so the wrapping does not depend on the font's exact
    // widths.
    const float wordWidth = Generate("aaaa", {0, 0, 1000, 1000}).preferredWidth;
    const Rect narrow{0, 0, wordWidth * 1.5f, 1000};
    // One and a half words of room hold one word but not two. The space at a wrap is dropped from
    // the line, whereas the one before a written newline further down is kept.
    EXPECT_EQ(Generate("aaaa bbbb cccc", narrow).lines, (std::vector<std::string>{"aaaa", "bbbb", "cccc"}));
    EXPECT_EQ(Generate("aaaa bbbb cccc", narrow, TextAnchor::UpperLeft, HorizontalWrapMode::Overflow).lines,
              (std::vector<std::string>{"aaaa bbbb cccc"}));
    EXPECT_EQ(Generate("NEW\nSTOVE!", {0, 0, 1000, 1000}).lines, (std::vector<std::string>{"NEW", "STOVE!"}));
    EXPECT_EQ(Generate("Day 3 \nComplete", {0, 0, 1000, 1000}).lines, (std::vector<std::string>{"Day 3 ", "Complete"}));
    // A word longer than the line breaks between its characters.
    const TextLayout l = Generate("aaaaaaaaaaaa", narrow);
    EXPECT_GT(l.lines.size(), 1u);
    // Breaking inside a word must not lose a character.
    EXPECT_EQ(l.glyphs.size(), 12u);
}

TEST_F(TextGeneratorTest, LinesStepDownByTheLineHeight)
{
    const TextLayout l = Generate("a\na", {0, 0, 1000, 1000});
    ASSERT_EQ(l.glyphs.size(), 2u);
    const Font::LineMetrics m = TestFont()->Metrics(20);
    // The same letter stands on both lines, so its own offset cancels out and only the step
    // remains. The first line has the larger y, and the factor 2 turns pixels into units.
    EXPECT_NEAR(l.glyphs[0].rect.y - l.glyphs[1].rect.y, m.lineHeight * 2.0f, 1e-3f);
}

TEST_F(TextGeneratorTest, AlignmentPlacesTheTextInItsRectangle)
{
    const Rect box{-500, -200, 1000, 400};
    const Rect free = InkBox(Generate("Mix", box));
    for (int a = 0; a < 9; ++a) {
        SCOPED_TRACE(a);
        // Relies on the anchors being numbered row by row from the upper left: 5 is column 2 and
        // row 1, the middle right.
        const Rect ink = InkBox(Generate("Mix", box, TextAnchor(a)));
        const int column = a % 3;
        const int row = a / 3;
        const float left = ink.xMin() - box.xMin();
        const float right = box.xMax() - ink.xMax();
        const float top = box.yMax() - ink.yMax();
        const float bottom = ink.yMin() - box.yMin();
        if (column == 0) {
            EXPECT_LT(left, 10.0f);
        } else if (column == 1) {
            EXPECT_NEAR(left, right, 12.0f);
        } else {
            EXPECT_LT(right, 10.0f);
        }
        if (row == 0) {
            // More room than at the sides, because the line's height includes space above and
            // below the ink. The middle row has slack too, as "Mix" has nothing below the
            // baseline.
            EXPECT_LT(top, 30.0f);
        } else if (row == 1) {
            EXPECT_NEAR(top, bottom, 24.0f);
        } else {
            EXPECT_LT(bottom, 30.0f);
        }
        EXPECT_NEAR(ink.width, free.width, 1e-3f); // alignment moves, never reshapes
    }
}

TEST_F(TextGeneratorTest, TruncateKeepsTheLinesThatFit)
{
    const float lineStep = TestFont()->Metrics(20).lineHeight * 2.0f;
    // Room for 2.2 lines: the third does not fit whole, so it is dropped entirely.
    const Rect twoLines{0, 0, 1000, lineStep * 2.2f};
    EXPECT_EQ(Generate("1\n2\n3\n4", twoLines).lines.size(), 2u);
    const TextLayout all = Generate("1\n2\n3\n4", twoLines, TextAnchor::UpperLeft, HorizontalWrapMode::Wrap,
                                    VerticalWrapMode::Overflow);
    EXPECT_EQ(all.lines.size(), 4u);
    // The preferred height covers all four lines, even though the rectangle is lower.
    EXPECT_GT(all.preferredHeight, twoLines.height);
}

class TextTest : public UITest {};

TEST_F(TextTest, TextDrawsGlyphQuadsOverTheAtlas)
{
    Text* text = Add<Text>("label", {600, 100});
    text->SetText("Hi there");
    text->SetFontSize(48);
    text->SetColor({1, 1, 0, 1});
    text->SetAlignment(TextAnchor::MiddleCenter);
    const auto quads = CaptureQuads();
    ASSERT_EQ(quads.size(), 7u); // the space has no quad
    for (const ScreenQuad& q : quads) {
        EXPECT_TRUE(q.alphaOnlyTexture);
        EXPECT_EQ(q.texture, text->GetFont()->Atlas());
        EXPECT_EQ(q.color, (Color{1, 1, 0, 1}));
        // Inside the label's 300 × 50 pixels centred on the screen.
        EXPECT_GE(q.corners[0].x, 120.0f);
        EXPECT_LE(q.corners[2].x, 420.0f);
        // One pixel of slack above and below, but none at the sides.
        EXPECT_GE(q.corners[0].y, 455.0f - 1.0f);
        EXPECT_LE(q.corners[2].y, 505.0f + 1.0f);
    }
    // 48 units at half a pixel per unit.
    EXPECT_EQ(text->Generate().pixelSize, 24);
}

TEST_F(TextTest, EmptyTextDrawsNothing)
{
    // The text is never set, so this checks a new component as it starts out.
    Add<Text>("label", {600, 100});
    EXPECT_TRUE(CaptureQuads().empty());
}

} // namespace
} // namespace voralind::testing
