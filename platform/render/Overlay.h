// Overlay: what the interface and the particle systems hand the renderer each frame,
// on top of (screen quads) or inside (billboards) the 3D view. Producers fill the
// engine's overlay during the frame (the interface in its layout pass, particles in
// the animation phase); the renderer draws it in the render phase and clears it.
#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace voralind {

class Texture;
class Material;
using TexturePtr = std::shared_ptr<Texture>;
using MaterialPtr = std::shared_ptr<Material>;

enum class OverlayBlend : int32_t { Alpha = 0, Additive = 1, Premultiplied = 2 };

// A screen-space quad in pixels (origin bottom-left, y up), drawn in list order.
struct ScreenQuad {
    Vector2 corners[4]{};        // bottom-left, bottom-right, top-right, top-left (allows rotation)
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f}; // texture coordinates; v = 0 is the texture's bottom row
    TexturePtr texture;          // null: plain colour
    Color color = Color::White(); // multiplies the texture
    Rect clip{};                 // pixels; width 0 = no clip
    bool alphaOnlyTexture = false; // text glyphs: the texture's red channel is coverage
    MaterialPtr material;          // an image's own material (its shader and properties); null: plain
};

// One canvas's quads; canvases draw by sorting order, then in the order submitted.
struct ScreenLayer {
    int sortingOrder = 0;
    std::vector<ScreenQuad> quads;
};

// A camera-facing quad in world space.
struct Billboard {
    Vector3 position{0.0f};
    Vector2 size{1.0f};
    float rotationDegrees = 0.0f;
    Color color = Color::White();
};

struct BillboardBatch {
    TexturePtr texture; // null: a soft round dot
    OverlayBlend blend = OverlayBlend::Alpha;
    int layer = 0;      // the object layer, for camera culling masks
    std::vector<Billboard> billboards;
};

class Overlay {
public:
    ScreenLayer& AddScreenLayer(int sortingOrder)
    {
        _screen.push_back({sortingOrder, {}});
        return _screen.back();
    }
    BillboardBatch& AddBillboards() { return _billboards.emplace_back(); }
    // References returned by AddScreenLayer / AddBillboards stay valid until Clear.
    const std::deque<ScreenLayer>& ScreenLayers() const { return _screen; }
    const std::deque<BillboardBatch>& BillboardBatches() const { return _billboards; }
    void Clear()
    {
        _screen.clear();
        _billboards.clear();
    }

private:
    std::deque<ScreenLayer> _screen;
    std::deque<BillboardBatch> _billboards;
};

} // namespace voralind
