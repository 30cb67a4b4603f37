// FillTexture: the flood fill of fillable patterns, over a CPU copy of the colour
// texture (512², so large areas fill in a few frames). A texel is filled when it is
// 4-connected to a seed through texels within 0.9 (RGBA distance) of the colour being
// replaced; each texel is looked at once, so a fill ends whatever its colour.
//
// The time-sliced fill (FillEnumerator) replaces the blank colour (1, 1, 1, 0). It fills
// whole runs of a row at a time and queues them, first in first out, counting a queue
// entry for every texel it looks at (as a queue of single texels would), and yields a
// frame after about every 18,900 entries. At the end it writes only the texels it filled,
// scaled up, into the paint surface: strokes drawn before keep their full resolution.
#pragma once

#include "platform/Core.h"
#include "platform/Render.h"
#include "surface/PixelPoint.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace voralind {

class FillTexture {
public:
    static constexpr int SliceEntries = 18900;     // queue entries per frame
    static constexpr float ReplaceDistance = 0.9f; // a texel this close to the replaced colour is filled
    static constexpr Color Blank{1.0f, 1.0f, 1.0f, 0.0f};

    explicit FillTexture(Texture2DPtr texture);

    // The time-sliced fill from every seed in pos (first in, first out). The routine owns
    // what it needs, so it may outlive this object. At the end the filled texels go into
    // renderTexture, which is bound again to material's "_MainTex", and afterComplete runs.
    Routine FillEnumerator(RenderTexturePtr renderTexture, MaterialPtr material, std::vector<PixelPoint> pos,
                           Color fillColor, std::function<void()> afterComplete);
    // The immediate fill from one seed (last in, first out), replacing the seed's colour.
    // Returns the number of texels filled.
    int Fill(PixelPoint pos, Color fillColor);

    const Texture2DPtr& Texture() const { return texture; }

    // Writes the texels of the CPU copy marked in `filled` (one byte per texel, non-zero:
    // filled) into destination, each scaled up to the block it covers there.
    static void WriteBack(const Texture2D& source, const std::vector<uint8_t>& filled, RenderTexture& destination);

private:
    Texture2DPtr texture;
};

} // namespace voralind
