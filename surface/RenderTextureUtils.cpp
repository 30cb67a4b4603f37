/*
 * Makes the surfaces' textures usable before handing them out: each is created first, then given
 * its content, by a clear for a blank one or a blit for a scaled copy.
 */
#include "surface/RenderTextureUtils.h"

#include "platform/Render.h"

namespace voralind::RenderTextureUtils {

RenderTexturePtr CreateRenderTexture(int width, int height, Color fillColor)
{
    auto texture = std::make_shared<RenderTexture>(RenderTextureDescriptor{
        .width = width, .height = height, .depthBufferBits = 0, .sRGB = true, .antiAliasing = 1});
    texture->Create();
    FillWithColor(*texture, fillColor);
    return texture;
}

void FillWithColor(RenderTexture& texture, Color fillColor) { texture.Clear(fillColor); }

RenderTexturePtr Resize(const Texture& texture, int width, int height)
{
    // The target size need not keep the source's proportions; the blit stretches the whole source
    // over it.
    auto resized = std::make_shared<RenderTexture>(RenderTextureDescriptor{
        .width = width, .height = height, .depthBufferBits = 24, .sRGB = true, .antiAliasing = 1});
    resized->Create();
    Graphics::Blit(texture, *resized);
    return resized;
}

} // namespace voralind::RenderTextureUtils
