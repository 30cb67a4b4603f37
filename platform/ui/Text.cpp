/*
 * Turns the string into textured quads: Populate lays the text out in the draw context's rectangle
 * and hands each placed glyph to AddQuad. Without a font the layout has no atlas, and Populate
 * then stops before adding a quad.
 */
#include "platform/ui/Text.h"

#include "platform/core/SceneObject.h"

namespace voralind {

Text::Text() { SetColor({0.196f, 0.196f, 0.196f, 1.0f}); }

const FontPtr& Text::GetFont() const
{
    // The result can still be null when there is no default font; the next call then asks again.
    if (!_font) {
        _font = Font::Default();
    }
    return _font;
}

TextLayout Text::Generate() const { return Generate(RectTransform::LayoutOf(GameObject())); }

TextLayout Text::Generate(const UIRectLayout& layout) const
{
    const FontPtr& font = GetFont();
    if (!font) {
        return {};
    }
    TextGenerationSettings s;
    s.rect = layout.rect;
    s.fontSize = _fontSize;
    s.pixelsPerUnit = layout.canvasScale;
    s.alignment = _alignment;
    s.horizontalOverflow = _horizontalOverflow;
    s.verticalOverflow = _verticalOverflow;
    s.lineSpacing = _lineSpacing;
    return GenerateText(*font, _text, s);
}

void Text::Populate(const GraphicDrawContext& context, std::vector<ScreenQuad>& out) const
{
    if (_text.empty()) {
        return;
    }
    const TextLayout layout = Generate(context.layout);
    if (!layout.atlas) {
        return;
    }
    const voralind::Color color = DrawColor(context);
    const float w = float(layout.atlas->Width());
    const float h = float(layout.atlas->Height());
    for (const PlacedGlyph& g : layout.glyphs) {
        // Texels become fractions of the atlas: x 128 in an atlas 512 wide is 0.25.
        const voralind::Rect uv{float(g.atlasBlock.x) / w, float(g.atlasBlock.y) / h, float(g.atlasBlock.width) / w,
                                float(g.atlasBlock.height) / h};
        AddQuad(context, g.rect, uv, layout.atlas, color, out);
        out.back().alphaOnlyTexture = true;
    }
}

} // namespace voralind
