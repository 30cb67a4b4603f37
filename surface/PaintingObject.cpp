#include "surface/PaintingObject.h"

#include "platform/Core.h"
#include "platform/Render.h"
#include "surface/RenderTextureUtils.h"

#include <vector>

namespace voralind {
namespace {

// The plate's surfaces are kept for the life of the process and cleared for the next
// craft: allocating 2 × 16 MiB afresh had the kernel zero every new page (20-30 ms of
// each workshop entry).
struct KeptSurface {
    RenderTexturePtr texture;
    bool lent = false;
};

std::vector<KeptSurface>& KeptSurfaces()
{
    static std::vector<KeptSurface> kept;
    return kept;
}

RenderTexturePtr LendSurface(int width, int height, Color fillColor)
{
    std::vector<KeptSurface>& kept = KeptSurfaces();
    // Another size is no longer wanted: free it, as making textures again always did.
    std::erase_if(kept, [&](KeptSurface& s) {
        if (s.lent || (s.texture->Width() == width && s.texture->Height() == height)) {
            return false;
        }
        s.texture->Release();
        return true;
    });
    for (KeptSurface& s : kept) {
        // One still held elsewhere (a picture of the last plate) is left to its holder.
        if (!s.lent && s.texture.use_count() == 1) {
            s.lent = true;
            s.texture->Create();
            RenderTextureUtils::FillWithColor(*s.texture, fillColor);
            return s.texture;
        }
    }
    std::erase_if(kept, [](const KeptSurface& s) { return !s.lent; });
    kept.push_back({RenderTextureUtils::CreateRenderTexture(width, height, fillColor), true});
    return kept.back().texture;
}

void GiveBackSurface(const RenderTexturePtr& texture)
{
    for (KeptSurface& s : KeptSurfaces()) {
        if (s.texture == texture) {
            s.lent = false;
            return;
        }
    }
}

} // namespace

void PaintingObject::Start()
{
    if (initialize) {
        CreateTextures(_surfaceTexWidth, _surfaceTexHeight, _fillColor);
        SetTarget(TextureType::Normal);
    }
}

void PaintingObject::CreateTextures(int width, int height, Color fillColor)
{
    RelaseExistingTextures();
    _surfaceTexWidth = width;
    _surfaceTexHeight = height;
    Renderer* renderer = GetComponent<Renderer>();
    MaterialPtr material = renderer ? renderer->Material() : nullptr;
    _mainTex = LendSurface(width, height, fillColor);
    _mainTex->SetName("Plate colour");
    if (material) {
        material->SetTexture("_MainTex", _mainTex);
    }
    _normalTex = LendSurface(width, height, {1.0f, 1.0f, 1.0f, 0.0f});
    _normalTex->SetName("Plate height");
    if (material) {
        material->SetTexture("_HeightTex", _normalTex);
    }
}

void PaintingObject::RelaseExistingTextures()
{
    // The target is one of the two; it goes with them.
    const bool targetWasMain = _targetTex && _targetTex == _mainTex;
    const bool targetWasNormal = _targetTex && _targetTex == _normalTex;
    // Given back, not freed: the next craft clears them.
    if (_mainTex) {
        GiveBackSurface(_mainTex);
        _mainTex.reset();
    }
    if (_normalTex) {
        GiveBackSurface(_normalTex);
        _normalTex.reset();
    }
    if (targetWasMain || targetWasNormal) {
        _targetTex.reset();
    }
}

void PaintingObject::SetTarget(TextureType type)
{
    switch (type) {
    case TextureType::Normal: _targetTex = _normalTex; break;
    case TextureType::MainTex: _targetTex = _mainTex; break;
    default: break;
    }
}

} // namespace voralind
