// RectTransform: the rectangle of an interface element, placed inside its parent's
// rectangle by anchors and a pivot. The object's Transform carries the rest of its pose:
// its local position's x and y are the anchored position (the pivot's offset from the
// anchor reference point), its local scale and rotation turn and scale the rectangle
// about the pivot. So animations and tweens of position, scale and rotation move
// interface elements too.
//
// Units are canvas units (see Canvas: screen pixels divided by the canvas scale factor).
// An object under a canvas without a RectTransform fills its parent's rectangle.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <array>
#include <memory>

namespace voralind {

class Canvas;

// A laid-out rectangle: the rect in the element's own space (origin at its pivot) and
// the affine map from that space to screen pixels.
struct UIRectLayout {
    voralind::Rect rect;
    glm::mat3 screenFromLocal{1.0f};
    float canvasScale = 1.0f; // screen pixels per canvas unit of the root canvas

    Vector2 ToScreen(Vector2 local) const;
    Vector2 ToLocal(Vector2 screen) const;
    // Corners in screen pixels: bottom-left, bottom-right, top-right, top-left.
    std::array<Vector2, 4> ScreenCorners() const;
    // The axis-aligned screen box around the corners.
    voralind::Rect ScreenBounds() const;
    bool ContainsScreenPoint(Vector2 screen) const;
};

class RectTransform : public Component {
public:
    RectTransform() = default;

    // Placement (anchors and pivot are fractions of the parent's and own rect)
    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 v) { _anchorMin = v; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 v) { _anchorMax = v; }
    void SetAnchors(Vector2 min, Vector2 max)
    {
        _anchorMin = min;
        _anchorMax = max;
    }
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 v) { _pivot = v; }
    // Size beyond the anchors' span: the whole size when both anchors coincide.
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 v) { _sizeDelta = v; }
    // The pivot's offset from the anchors' reference point (the Transform's local x, y).
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);

    // Shorthands for scene code
    // Anchored at one point of the parent (both anchors there), with this size and offset.
    void Place(Vector2 anchor, Vector2 size, Vector2 anchoredPosition = {0.0f, 0.0f}, Vector2 pivot = {0.5f, 0.5f});
    // Stretched over the parent with these insets from its edges.
    void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);

    // Results, computed from the parents on every call
    // The rectangle in its own space (origin at the pivot).
    voralind::Rect Rect() const;
    Vector2 Size() const;
    UIRectLayout Layout() const;
    std::array<Vector2, 4> ScreenCorners() const { return Layout().ScreenCorners(); }
    Vector2 ScreenCenter() const;
    bool ContainsScreenPoint(Vector2 screen) const { return Layout().ContainsScreenPoint(screen); }
    // The screen point in this rectangle's own space.
    Vector2 ScreenToLocal(Vector2 screen) const { return Layout().ToLocal(screen); }
    // The canvas at the root of this element's hierarchy, or null.
    Canvas* RootCanvas() const;

    // Layout of any object: its canvas's root rectangle for a canvas, a child of its
    // parent's rectangle otherwise, the screen for an object under no canvas.
    static UIRectLayout LayoutOf(const SceneObject& object);
    // The layout of child inside a parent laid out as parent.
    static UIRectLayout ChildLayout(const UIRectLayout& parent, const SceneObject& child);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<RectTransform>(*this); }
    RectTransform(const RectTransform&) = default;

private:
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
};

// The screen centre of an object's rectangle; the origin for an object without one.
Vector2 ScreenCenterOf(const SceneObject& object);

} // namespace voralind
