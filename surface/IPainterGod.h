// The drawing primitive of the paint surfaces: one brush image stamped into a texture.
#pragma once

namespace voralind {

class Material;
class RenderTexture;
class Texture;

class IPainterGod {
public:
    virtual ~IPainterGod() = default;
    // Stamps brush into dest as a size × size square whose top-left corner is
    // (left, dest height − top) in pixel space (origin top left, y down), tinted by the
    // material's "_Color" and turned by rotation degrees about its centre.
    virtual void PaintSourceToDest(const Texture& brush, RenderTexture& dest, int left, int top, Material& color,
                                   float rotation, float size) = 0;
};

} // namespace voralind
