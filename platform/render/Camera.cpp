/*
 * Finds the main camera and converts points between world, view, viewport and screen space. The
 * conversions are chained: screen points become viewport points by the pixel size, and viewport
 * points become world points through HalfExtents and the camera's matrix. HalfExtents and the
 * projection matrix read the same field of view, size and aspect, so picking agrees with drawing
 * only while they change together.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

#include <glm/gtc/matrix_transform.hpp>

namespace voralind {
namespace {
// The last main camera found, checked again on every call (cheap) before a new search.
struct MainCache {
    // Only compared with the current engine, never followed.
    Engine* engine = nullptr;
    Ref<Camera> camera;
};
MainCache g_main;

bool IsMainCandidate(Camera& c)
{
    return !c.IsDestroyPending() && c.IsActiveAndEnabled() && c.GameObject().CompareTag(Camera::MainCameraTag);
}
} // namespace

Camera* Camera::Main()
{
    Engine* engine = Engine::Current();
    if (!engine) {
        return nullptr;
    }
    if (g_main.engine == engine) {
        if (Camera* cached = g_main.camera.Get(); cached && IsMainCandidate(*cached)) {
            return cached;
        }
    }
    // Emptied before the search, so a search that finds nothing leaves no stale camera and the
    // next call looks again.
    g_main = {engine, nullptr};
    for (Component* c : engine->AllComponents()) {
        if (auto* camera = dynamic_cast<Camera*>(c); camera && IsMainCandidate(*camera)) {
            g_main.camera = camera;
            return camera;
        }
    }
    return nullptr;
}

int Camera::PixelWidth() const { return _targetTexture ? _targetTexture->Width() : Screen::Width(); }

int Camera::PixelHeight() const { return _targetTexture ? _targetTexture->Height() : Screen::Height(); }

float Camera::Aspect() const
{
    if (_aspect > 0.0f) {
        return _aspect;
    }
    const int h = PixelHeight();
    // A target without height gives 1 rather than a division by zero.
    return h > 0 ? float(PixelWidth()) / float(h) : 1.0f;
}

Vector2 Camera::HalfExtents() const
{
    // At 60 degrees the perspective half height is tan 30° ≈ 0.577 per unit of depth; callers
    // multiply it by the depth.
    const float halfHeight =
        _orthographic ? _orthographicSize : std::tan(_fieldOfView * 0.5f * Mathf::Deg2Rad);
    return {halfHeight * Aspect(), halfHeight};
}

Matrix4x4 Camera::ProjectionMatrix() const
{
    const Vector2 half = HalfExtents();
    if (_orthographic) {
        return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, _near, _far);
    }
    return glm::perspectiveLH_NO(_fieldOfView * Mathf::Deg2Rad, Aspect(), _near, _far);
}

Matrix4x4 Camera::CameraToWorldMatrix() const
{
    const Transform& t = GetTransform();
    // The object's scale is left out, so scaling a camera or its parent does not stretch view
    // distances.
    return glm::translate(Matrix4x4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
}

Matrix4x4 Camera::WorldToCameraMatrix() const { return glm::inverse(CameraToWorldMatrix()); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    const Vector3 view = Vector3(WorldToCameraMatrix() * Vector4(world, 1.0f));
    const Vector2 half = HalfExtents();
    Vector2 ndc;
    if (_orthographic) {
        ndc = Vector2(view.x, view.y) / half;
    } else {
        // Points behind the camera mirror through it, as a projection does; callers check z.
        const float z = std::fabs(view.z) > 1e-12f ? view.z : 1e-12f;
        ndc = Vector2(view.x, view.y) / (half * z);
    }
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const
{
    const Vector2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    const Vector2 half = HalfExtents();
    // Undoes WorldToViewportPoint: viewport x 0.75 is 0.5 from the centre, and with a half width
    // of 1 at depth 4 that lands 2 units to the right.
    const Vector2 xy = _orthographic ? ndc * half : ndc * half * viewport.z;
    return Vector3(CameraToWorldMatrix() * Vector4(xy, viewport.z, 1.0f));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const
{
    // At least 1, so that an empty target does not divide by zero.
    const float w = float(std::max(PixelWidth(), 1));
    const float h = float(std::max(PixelHeight(), 1));
    return {screen.x / w, screen.y / h, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const
{
    return {viewport.x * float(PixelWidth()), viewport.y * float(PixelHeight()), viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const
{
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, _near});
    if (_orthographic) {
        // All orthographic rays are parallel, so only the starting point depends on the viewport
        // position.
        return Ray(nearPoint, GetTransform().Forward());
    }
    // Through the point at depth 1, so a near plane at 0 still gives a direction.
    const Vector3 unitPoint = ViewportToWorldPoint({viewport.x, viewport.y, 1.0f});
    return Ray(nearPoint, unitPoint - GetTransform().Position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

float Camera::PixelsAcross(Vector3 world, float radius) const
{
    const float halfHeight = HalfExtents().y;
    float viewHalfHeight = halfHeight;
    if (!_orthographic) {
        const float depth = Vector3(WorldToCameraMatrix() * Vector4(world, 1.0f)).z;
        if (depth <= 0.0f) {
            return 0.0f;
        }
        viewHalfHeight = halfHeight * depth;
    }
    // The diameter over the full view height is the radius over the half height. At 60 degrees and
    // depth 10 the half height is about 5.77, so a radius of 0.577 spans about 108 of 1080 pixels.
    return viewHalfHeight > 0.0f ? radius / viewHalfHeight * float(PixelHeight()) : 0.0f;
}

} // namespace voralind
