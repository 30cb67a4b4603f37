#include "surface/StampPainterGod.h"

#include "platform/Render.h"
#include "surface/TileSnapshot.h"

#include <cmath>

namespace voralind {

void StampPainterGod::PaintSourceToDest(const Texture& brush, RenderTexture& dest, int left, int top, Material& color,
                                        float rotation, float size)
{
    color.SetVector(StampProperties::Rotation, {rotation, 0.0f, 0.0f, 0.0f});
    // The square (x from left, y down from height − top) covers texel rows top − size up
    // to top; one texel of margin for the edges the quad draw rounds.
    const int extent = int(std::ceil(size));
    TileSnapshot::BeforeWrite(dest, {left - 1, top - extent - 1, extent + 2, extent + 2});
    const Rect rect{float(left), float(dest.Height() - top), size, size};
    Graphics::DrawTexture(dest, rect, brush, color);
}

} // namespace voralind
