// Creating, clearing and resizing the paint surfaces' render textures. The caller owns
// what these return and releases it when done.
#pragma once

#include "platform/Render.h"

namespace voralind::RenderTextureUtils {

// A new width × height RGBA8 sRGB texture without depth, created and cleared to fillColor.
RenderTexturePtr CreateRenderTexture(int width, int height, Color fillColor);
// Clears every texel of texture to fillColor.
void FillWithColor(RenderTexture& texture, Color fillColor);
// A new width × height texture (RGBA8, sRGB, 24-bit depth) holding a scaled copy of the
// whole of texture (shrinking averages, growing interpolates).
RenderTexturePtr Resize(const Texture& texture, int width, int height);

} // namespace voralind::RenderTextureUtils
