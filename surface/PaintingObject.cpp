#include "surface/PaintingObject.h"

#include "platform/Core.h"
#include "platform/Render.h"
#include "surface/RenderTextureUtils.h"

namespace voralind {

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
    _mainTex = RenderTextureUtils::CreateRenderTexture(width, height, fillColor);
    _mainTex->SetName("Plate colour");
    if (material) {
        material->SetTexture("_MainTex", _mainTex);
    }
    _normalTex = RenderTextureUtils::CreateRenderTexture(width, height, {1.0f, 1.0f, 1.0f, 0.0f});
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
    if (_mainTex) {
        _mainTex->Release();
        _mainTex.reset();
    }
    if (_normalTex) {
        _normalTex->Release();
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
