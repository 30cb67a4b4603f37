/*
 * Gives a texture an explicit lifetime: Create allocates its texels and Release frees them, while
 * the size and descriptor stay so that the texels can be made again.
 */
#include "platform/render/RenderTexture.h"

#include "platform/core/Log.h"

namespace voralind {

RenderTexture::RenderTexture(const RenderTextureDescriptor& desc)
    : Texture(desc.width, desc.height, desc.sRGB), _desc(desc)
{
}

RenderTexture::RenderTexture(int width, int height, int depthBufferBits)
    : RenderTexture(RenderTextureDescriptor{.width = width, .height = height, .depthBufferBits = depthBufferBits})
{
}

bool RenderTexture::Create()
{
    if (Width() <= 0 || Height() <= 0) {
        Log::Error("render", Concat("Cannot create render texture \"", Name(), "\" of size ", Width(), " x ", Height()));
        return false;
    }
    EnsurePixels();
    return true;
}

void RenderTexture::Release()
{
    // FreePixels raises the version even with nothing to free, so the check spares a needless
    // change.
    if (IsCreated()) {
        FreePixels();
    }
}

void RenderTexture::Clear(Color c) { Fill(Color32::FromColor(c)); }

} // namespace voralind
