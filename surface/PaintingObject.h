// PaintingObject: the plate's paint surface, two 2048² render textures bound to its
// material: the colour texture ("_MainTex", cleared to the design's fill colour) and the
// height texture ("_HeightTex", cleared to (1, 1, 1, 0); cuts are drawn in black).
// Strokes go into the target chosen with SetTarget. The component holds both textures
// while it lives; they are kept for the process and cleared for the next surface of
// their size, not made afresh.
#pragma once

#include "crafting/IPlateSurface.h"
#include "platform/Core.h"
#include "platform/Render.h"
#include "surface/TextureType.h"

namespace voralind {

class PaintingObject : public Component, public IPlateSurface {
public:
    // Gives back existing textures, then takes (cleared) or creates both and binds them.
    void CreateTextures(int width, int height, Color fillColor) override;
    void RelaseExistingTextures();
    // Normal: the height texture; MainTex: the colour texture; other values change nothing.
    void SetTarget(TextureType type);

    int SurfaceTexWidth() const { return _surfaceTexWidth; }
    int SurfaceTexHeight() const { return _surfaceTexHeight; }
    const RenderTexturePtr& TargetTex() const { return _targetTex; }
    const RenderTexturePtr& MainTex() const { return _mainTex; }
    const RenderTexturePtr& NormalTex() const { return _normalTex; }
    void SetInitialize(bool initialize) { this->initialize = initialize; }
    void SetFillColor(Color color) { _fillColor = color; }

protected:
    void Start() override;
    void OnDestroy() override { RelaseExistingTextures(); }

private:
    int _surfaceTexWidth = 2048;
    int _surfaceTexHeight = 2048;
    Color _fillColor = Color::White();
    bool initialize = false; // create the textures at start (the workshop's GameManager does it instead)
    RenderTexturePtr _mainTex;
    RenderTexturePtr _normalTex;
    RenderTexturePtr _targetTex; // one of the two; null until SetTarget
};

} // namespace voralind
