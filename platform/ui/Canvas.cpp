/*
 * Works out how canvas units map to screen pixels and enters enabled canvases with the UISystem.
 * Scale, size and root layout are computed from the current screen size at each call, so nothing
 * needs refreshing after a resize.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/ui/UISystem.h"

#include <cmath>

namespace voralind {

float Canvas::ScaleFactor() const
{
    if (_scaleMode == CanvasScaleMode::ConstantPixelSize) {
        return _constantScaleFactor;
    }
    const Vector2 screen = GetEngine().Input().ScreenSize();
    // A zero size would break the logarithms below and the divisions by the scale in RootLayout
    // and Size.
    if (screen.x <= 0.0f || screen.y <= 0.0f || _referenceResolution.x <= 0.0f || _referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    // Blending in log space keeps the result between the two ratios geometrically, so a
    // screen twice as wide and half as tall scales by 1 at a match of 0.5.
    const float logWidth = std::log2(screen.x / _referenceResolution.x);
    const float logHeight = std::log2(screen.y / _referenceResolution.y);
    // With a 1080 × 1920 reference, a 2160 × 1920 screen gives logs 1 and 0; a match of 0.5 blends
    // them to 0.5, a factor of about 1.41.
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, _matchWidthOrHeight));
}

UIRectLayout Canvas::RootLayout() const
{
    const Vector2 screen = GetEngine().Input().ScreenSize();
    const float s = ScaleFactor();
    UIRectLayout out;
    out.canvasScale = s;
    const Vector2 size = screen / s;
    out.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    out.screenFromLocal = glm::mat3(1.0f);
    out.screenFromLocal[0] = Vector3(s, 0.0f, 0.0f);
    out.screenFromLocal[1] = Vector3(0.0f, s, 0.0f);
    // Moves the local origin, the centre of the rectangle, to the middle of the screen.
    out.screenFromLocal[2] = Vector3(screen * 0.5f, 1.0f);
    return out;
}

Vector2 Canvas::Size() const { return GetEngine().Input().ScreenSize() / ScaleFactor(); }

Canvas* Canvas::RootCanvasOf(const SceneObject& object)
{
    Canvas* found = nullptr;
    for (const SceneObject* o = &object; o; o = o->ParentObject()) {
        if (Canvas* c = o->GetComponent<Canvas>()) {
            // No early exit: the last canvas met on the way up is the outermost.
            found = c;
        }
    }
    return found;
}

void Canvas::OnEnable() { UISystem::Of(GetEngine()).Register(*this); }

void Canvas::OnDisable()
{
    if (UISystem* system = UISystem::Find(GetEngine())) {
        system->Unregister(*this);
    }
}

} // namespace voralind
