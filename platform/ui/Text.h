// Text: a string drawn with a TrueType font in the element's rectangle, tinted by its
// colour. FontSize is in canvas units; glyphs are rasterised at the size they cover on
// screen. Lines break at "\n" and, with Wrap, between words.
#pragma once

#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextGenerator.h"

#include <memory>
#include <string>

namespace voralind {

class Text : public Graphic {
public:
    Text();

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // The font; the game's default font when none was set.
    const FontPtr& GetFont() const;
    void SetFont(FontPtr font) { _font = std::move(font); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size > 0.0f ? size : 1.0f; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    HorizontalWrapMode HorizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { _horizontalOverflow = mode; }
    VerticalWrapMode VerticalOverflow() const { return _verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode) { _verticalOverflow = mode; }
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { _lineSpacing = spacing; }

    // The layout as it would be drawn now (for tests and for sizing).
    TextLayout Generate() const;
    float PreferredWidth() const { return Generate().preferredWidth; }
    float PreferredHeight() const { return Generate().preferredHeight; }

    void Populate(const GraphicDrawContext& context, std::vector<ScreenQuad>& out) const override;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Text>(*this); }
    Text(const Text&) = default;

private:
    TextLayout Generate(const UIRectLayout& layout) const;

    std::string _text;
    mutable FontPtr _font; // filled with the default font on first use
    float _fontSize = 14.0f;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode _verticalOverflow = VerticalWrapMode::Truncate;
    float _lineSpacing = 1.0f;
};

} // namespace voralind
