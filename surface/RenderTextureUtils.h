// Creating, clearing and resizing the paint surfaces' render textures.
#pragma once

#include "platform/render/RenderTexture.h"

namespace voralind::RenderTextureUtils {

// A new width × height RGBA8 sRGB texture, created and cleared to fillColor.
RenderTexturePtr CreateRenderTexture(int width, int height, Color fillColor);
// Clears every texel of texture to fillColor.
void FillWithColor(RenderTexture& texture, Color fillColor);

} // namespace voralind::RenderTextureUtils
