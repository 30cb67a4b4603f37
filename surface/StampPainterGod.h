// StampPainterGod: the stamp. Draws the brush as a textured quad into the target with
// the brush material (tint "_Color", rotation "_Rotation".x); the only way strokes
// reach a paint surface. Announces the square it covers first, so the undo snapshot
// saves those texels before they change. Has no state.
#pragma once

#include "surface/IPainterGod.h"

namespace voralind {

class StampPainterGod : public IPainterGod {
public:
    void PaintSourceToDest(const Texture& brush, RenderTexture& dest, int left, int top, Material& color,
                           float rotation, float size) override;
};

} // namespace voralind
