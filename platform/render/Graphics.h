// Graphics: the immediate draws and copies into textures. They run on the CPU over the
// texels of the destination, inside the call, and mark what they change (see Texture).
//
// The textured-quad draw is the paint surface's stamp and the hottest loop of the game:
// a square in a pixel-space projection whose origin is the target's top-left corner
// (x right, y down), the texture tinted and rotated about the square's centre, sampled
// bilinearly and blended into the target:
//   a   = texture alpha × tint alpha
//   rgb = texture rgb × tint rgb × a + dst rgb × (1 − a)
//   dst alpha = a + dst alpha × (1 − a)            ("over")
// A target texel is covered when its centre lies inside the square and the rotated
// texture; parts beyond the target's edges are cut off. The texture is sampled
// bilinearly with its edges clamped, premultiplied by its alpha (no dark fringes), and
// turned to the nearest half degree: the turned footprints are precomputed and kept
// (see QuadDraw.h), so a stamp costs one blend of the texels it covers.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

#include <string_view>

namespace voralind {

class Material;
class RenderTexture;

// Material properties the textured-quad draw reads.
namespace StampProperties {
inline constexpr std::string_view Color = "_Color";       // tint, default white
inline constexpr std::string_view Rotation = "_Rotation"; // x: degrees about the quad's centre, default 0
} // namespace StampProperties

namespace Graphics {

// Textured quads
// Draws texture into target over rect (pixel space, origin top left, y down), tinted by
// tint and rotated by rotationDegrees counter-clockwise as the picture is seen.
void DrawTexture(RenderTexture& target, Rect rect, const Texture& texture, Color tint, float rotationDegrees);
// The same with the tint and rotation read from the material ("_Color", "_Rotation".x).
void DrawTexture(RenderTexture& target, Rect rect, const Texture& texture, const Material& material);

// Copies
// Exact copy of every texel; logs an error and changes nothing when the sizes differ.
// One texel of "over" compositing, for code that paints texels itself: src, its alpha
// times coverage (0..1), over dst; rounded to the nearest value.
void BlendTexelOver(Color32& dst, Color32 src, float coverage);
void CopyTexture(const Texture& source, Texture& destination);
// Exact copy of a block of source to (destX, destY) of destination; parts outside either are cut off.
void CopyTexture(const Texture& source, RectInt sourceBlock, Texture& destination, int destX, int destY);
// Scaled copy of the whole source over the whole destination. Shrinking averages the
// source texels under each destination texel (weighted by the area they cover);
// growing samples bilinearly at texel centres. Equal sizes copy exactly.
void Blit(const Texture& source, Texture& destination);

} // namespace Graphics
} // namespace voralind
