/*
 * Works out where an interface element lands on screen by climbing its parents: LayoutOf recurses
 * up to the root canvas, or to the plain screen, and ChildLayout then places each object inside
 * its parent's layout on the way back. Nothing is cached here, so queries such as Size or
 * ScreenCenter repeat the climb and see the current anchors and Transform values. The resulting
 * UIRectLayout converts points both ways between the element's own space and screen pixels.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <limits>

namespace voralind {

Vector2 UIRectLayout::ToScreen(Vector2 local) const
{
    const Vector3 p = screenFromLocal * Vector3(local, 1.0f);
    return {p.x, p.y};
}

Vector2 UIRectLayout::ToLocal(Vector2 screen) const
{
    const float det = glm::determinant(screenFromLocal);
    // An element scaled to zero on an axis has no inverse map. Infinity fails the upper-bound
    // tests in ContainsScreenPoint, so such an element takes no hits.
    if (std::fabs(det) < 1e-12f) {
        return {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    }
    const Vector3 p = glm::inverse(screenFromLocal) * Vector3(screen, 1.0f);
    return {p.x, p.y};
}

std::array<Vector2, 4> UIRectLayout::ScreenCorners() const
{
    return {ToScreen({rect.xMin(), rect.yMin()}), ToScreen({rect.xMax(), rect.yMin()}),
            ToScreen({rect.xMax(), rect.yMax()}), ToScreen({rect.xMin(), rect.yMax()})};
}

voralind::Rect UIRectLayout::ScreenBounds() const
{
    const auto c = ScreenCorners();
    Vector2 lo = c[0];
    Vector2 hi = c[0];
    for (const Vector2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool UIRectLayout::ContainsScreenPoint(Vector2 screen) const
{
    // Testing in the element's own space keeps the check exact for turned rectangles, where
    // ScreenBounds would also accept the empty corners of the box.
    const Vector2 p = ToLocal(screen);
    return p.x >= rect.xMin() && p.x <= rect.xMax() && p.y >= rect.yMin() && p.y <= rect.yMax();
}

Vector2 RectTransform::AnchoredPosition() const
{
    const Vector3 p = GetTransform().LocalPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p)
{
    Transform& t = GetTransform();
    // Depth is kept, since only x and y hold the anchored position.
    t.SetLocalPosition({p.x, p.y, t.LocalPosition().z});
}

void RectTransform::Place(Vector2 anchor, Vector2 size, Vector2 anchoredPosition, Vector2 pivot)
{
    _anchorMin = anchor;
    _anchorMax = anchor;
    _pivot = pivot;
    _sizeDelta = size;
    SetAnchoredPosition(anchoredPosition);
}

// Uses the pivot as it is now, so set the pivot first: changing it afterwards shifts a rectangle
// whose insets differ.
void RectTransform::Stretch(float left, float bottom, float right, float top)
{
    _anchorMin = {0.0f, 0.0f};
    _anchorMax = {1.0f, 1.0f};
    // With left 10 and right 30 in a parent 200 wide, the width is 200 - 40 = 160. A pivot of 0.5
    // gives x = 5 - 15 = -10, so the pivot sits at 90 and the left edge at 10.
    _sizeDelta = {-(left + right), -(bottom + top)};
    // With the anchors spanning the parent, the pivot sits at its fraction of the inset rect.
    SetAnchoredPosition({left * (1.0f - _pivot.x) - right * _pivot.x, bottom * (1.0f - _pivot.y) - top * _pivot.y});
}

voralind::Rect RectTransform::Rect() const { return Layout().rect; }

Vector2 RectTransform::Size() const
{
    const voralind::Rect r = Rect();
    return {r.width, r.height};
}

UIRectLayout RectTransform::Layout() const { return LayoutOf(GameObject()); }

Vector2 RectTransform::ScreenCenter() const
{
    const UIRectLayout l = Layout();
    return l.ToScreen(l.rect.Center());
}

Vector2 ScreenCenterOf(const SceneObject& object)
{
    const RectTransform* rect = object.GetComponent<RectTransform>();
    return rect ? rect->ScreenCenter() : Vector2(0.0f);
}

Canvas* RectTransform::RootCanvas() const { return Canvas::RootCanvasOf(GameObject()); }

UIRectLayout RectTransform::LayoutOf(const SceneObject& object)
{
    // Only the root canvas ends the climb; a canvas nested in another is laid out like any other
    // child.
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && Canvas::RootCanvasOf(object) == canvas) {
        return canvas->RootLayout();
    }
    if (const SceneObject* parent = object.ParentObject()) {
        return ChildLayout(LayoutOf(*parent), object);
    }
    // Under no canvas: laid out in screen pixels.
    UIRectLayout screen;
    const Vector2 size = object.GetEngine().Input().ScreenSize();
    screen.rect = {0.0f, 0.0f, size.x, size.y};
    return ChildLayout(screen, object);
}

UIRectLayout RectTransform::ChildLayout(const UIRectLayout& parent, const SceneObject& child)
{
    Vector2 anchorMin{0.0f, 0.0f};
    Vector2 anchorMax{1.0f, 1.0f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{0.0f, 0.0f};
    if (const RectTransform* rt = child.GetComponent<RectTransform>()) {
        anchorMin = rt->_anchorMin;
        anchorMax = rt->_anchorMax;
        pivot = rt->_pivot;
        sizeDelta = rt->_sizeDelta;
    }
    const Transform& t = child.GetTransform();
    const Vector3 lp = t.LocalPosition();
    const Vector3 ls = t.LocalScale();

    const Vector2 parentMin{parent.rect.xMin(), parent.rect.yMin()};
    const Vector2 parentSize{parent.rect.width, parent.rect.height};
    const Vector2 anchorLo = parentMin + parentSize * anchorMin;
    const Vector2 anchorHi = parentMin + parentSize * anchorMax;
    // In a parent 800 wide, anchors 0 and 1 with a delta of -40 give 760, while coinciding anchors
    // give the delta itself.
    const Vector2 size = (anchorHi - anchorLo) + sizeDelta;
    const Vector2 pivotInParent = anchorLo + (anchorHi - anchorLo) * pivot + Vector2(lp.x, lp.y);

    UIRectLayout out;
    out.canvasScale = parent.canvasScale;
    // The pivot is the origin of this space: a width of 100 with pivot 0.5 runs from -50 to 50.
    // Rotation and scale therefore act about the pivot.
    out.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // Rotation: the rotation's effect on the screen plane (exact for turns about z).
    const glm::mat3 r3 = glm::mat3_cast(t.LocalRotation());
    glm::mat3 toParent(1.0f);
    // The first two columns are the scaled x and y axes with their depth dropped, and the third
    // moves the origin to the pivot's place in the parent.
    toParent[0] = Vector3(r3[0].x * ls.x, r3[0].y * ls.x, 0.0f);
    toParent[1] = Vector3(r3[1].x * ls.y, r3[1].y * ls.y, 0.0f);
    toParent[2] = Vector3(pivotInParent, 1.0f);
    out.screenFromLocal = parent.screenFromLocal * toParent;
    return out;
}

} // namespace voralind
