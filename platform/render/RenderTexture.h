// RenderTexture: a texture that cameras and the immediate draws render into. Here its
// texels are a CPU RGBA8 store (the GPU mirrors it), so the paint surfaces need no GPU
// and tests read exact texels. Created explicitly (Create) and released explicitly by
// its owner (Release frees the texels; the object stays). Drawing into or copying into
// a released texture creates it again, cleared to transparent black, as a GPU would.
#pragma once

#include "platform/render/Texture.h"

#include <cstdint>
#include <memory>

namespace voralind {

// Creation parameters. Only the RGBA8 colour format exists; depth and anti-aliasing are
// kept as data for the GPU backend.
struct RenderTextureDescriptor {
    int width = 256;
    int height = 256;
    int depthBufferBits = 0;  // 0, 16, 24 or 32
    bool sRGB = true;
    int antiAliasing = 1;     // samples per texel
};

class RenderTexture : public Texture {
public:
    explicit RenderTexture(const RenderTextureDescriptor& desc);
    RenderTexture(int width, int height, int depthBufferBits = 0);

    const RenderTextureDescriptor& Descriptor() const { return _desc; }
    int DepthBufferBits() const { return _desc.depthBufferBits; }
    int AntiAliasing() const { return _desc.antiAliasing; }

    // Lifecycle
    // Allocates the texels (transparent black) unless they exist; false for an empty size.
    bool Create();
    // Frees the texels; the texture reads as transparent black until created again.
    void Release();

    // Clears every texel to c (the colour bytes as given; see Texture::IsSRGB).
    void Clear(Color c);
    void Clear(Color32 c) { Fill(c); }

private:
    RenderTextureDescriptor _desc;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

} // namespace voralind
