// Canvas: the root of a screen-space interface, drawn over the 3D view. Its rectangle
// is the screen, measured in canvas units: with ScaleWithScreenSize the canvas scales so
// that the reference resolution (a portrait phone, 1080 × 1920, by default) maps onto the
// screen, blending between matching its width and its height by MatchWidthOrHeight
// (0 = width, 1 = height); with ConstantPixelSize one unit is ScaleFactor pixels.
//
// Canvases draw in SortingOrder (higher on top), then in the order they were enabled;
// inside a canvas, elements draw in hierarchy order (parents first, later siblings on top).
// A canvas below another canvas is part of the outer one.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>
#include <memory>

namespace voralind {

enum class CanvasScaleMode : int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class Canvas : public Component {
public:
    Canvas() = default;

    // Drawing order among canvases
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // Scaling
    CanvasScaleMode ScaleMode() const { return _scaleMode; }
    void SetScaleMode(CanvasScaleMode mode) { _scaleMode = mode; }
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 size) { _referenceResolution = size; }
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = Mathf::Clamp01(match); }
    // Pixels per canvas unit for ConstantPixelSize; the computed factor otherwise (read only).
    float ScaleFactor() const;
    void SetScaleFactor(float factor) { _constantScaleFactor = factor > 0.0f ? factor : 1.0f; }

    // The canvas rectangle (centred pivot) mapped onto the screen.
    UIRectLayout RootLayout() const;
    Vector2 Size() const; // in canvas units

    // The outermost canvas at or above object, or null.
    static Canvas* RootCanvasOf(const SceneObject& object);
    bool IsRootCanvas() const { return RootCanvasOf(GameObject()) == this; }

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Canvas>(*this); }
    Canvas(const Canvas&) = default;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _sortingOrder = 0;
    CanvasScaleMode _scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 _referenceResolution{1080.0f, 1920.0f};
    float _matchWidthOrHeight = 0.5f;
    float _constantScaleFactor = 1.0f;
};

} // namespace voralind
