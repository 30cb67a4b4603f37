/*
 * Blends the colour a graphic draws with and turns a rectangle in its own space into a screen quad
 * appended to the caller's list.
 */
#include "platform/ui/Graphic.h"

namespace voralind {

voralind::Color Graphic::DrawColor(const GraphicDrawContext& context) const
{
    voralind::Color c = _color * _tint;
    c.a *= context.groupAlpha;
    return c;
}

void Graphic::AddQuad(const GraphicDrawContext& context, voralind::Rect local, voralind::Rect uv,
                      const TexturePtr& texture, voralind::Color color, std::vector<ScreenQuad>& out) const
{
    ScreenQuad q;
    // Corners run bottom-left, bottom-right, top-right, top-left. Each is mapped on its own, so a
    // turned element gives a turned quad.
    q.corners[0] = context.layout.ToScreen({local.xMin(), local.yMin()});
    q.corners[1] = context.layout.ToScreen({local.xMax(), local.yMin()});
    q.corners[2] = context.layout.ToScreen({local.xMax(), local.yMax()});
    q.corners[3] = context.layout.ToScreen({local.xMin(), local.yMax()});
    q.uv = uv;
    q.texture = texture;
    q.color = color;
    q.clip = context.clip;
    q.material = _material;
    out.push_back(std::move(q));
}

} // namespace voralind
