// Camera: a view of the scene, a perspective (or orthographic) projection from its
// object's transform. The engine is left-handed with y up and the camera looks along
// its +z; view space here is the camera's local space (no axis flip), and the
// projection maps depth near..far to -1..1 with w = view z, as OpenGL's clip space wants.
//
// Screen points are pixels with the origin at the bottom left, y up; their z is the
// distance in front of the camera along its forward axis, in world units. The screen is
// the target texture when there is one, else the window (Screen::Width/Height).
// Viewport points are the same in 0..1.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderTexture.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace voralind {

enum class CameraClearFlags : int32_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
public:
    Camera() = default;

    // The main camera: the first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* Main();
    static constexpr std::string_view MainCameraTag = "MainCamera";

    // Projection
    float FieldOfView() const { return _fieldOfView; } // vertical, degrees
    void SetFieldOfView(float degrees) { _fieldOfView = Mathf::Clamp(degrees, 1e-5f, 179.0f); }
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    float OrthographicSize() const { return _orthographicSize; } // half the view height, world units
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    // Width / height of the screen, unless set explicitly.
    float Aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    void ResetAspect() { _aspect = 0.0f; }
    int PixelWidth() const;
    int PixelHeight() const;

    // Target and clearing
    // The texture this camera renders into; null renders to the screen.
    const RenderTexturePtr& TargetTexture() const { return _targetTexture; }
    void SetTargetTexture(RenderTexturePtr texture) { _targetTexture = std::move(texture); }
    CameraClearFlags ClearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }
    uint32_t CullingMask() const { return _cullingMask; } // layers drawn
    void SetCullingMask(uint32_t mask) { _cullingMask = mask; }
    float Depth() const { return _depth; } // cameras draw in increasing depth
    void SetDepth(float depth) { _depth = depth; }

    // Matrices
    Matrix4x4 ProjectionMatrix() const;
    Matrix4x4 WorldToCameraMatrix() const; // world to the camera's local space
    Matrix4x4 CameraToWorldMatrix() const;

    // Conversions
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // The ray through a screen point (its z is ignored), starting on the near plane: away
    // from the camera's position for a perspective camera, along forward for an orthographic one.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const { return ScreenPointToRay(Vector3(screen, 0.0f)); }
    Ray ViewportPointToRay(Vector3 viewport) const;
    // About how many pixels of the screen a ball of that radius at that point spans,
    // top to bottom (0 when it is behind the camera).
    float PixelsAcross(Vector3 world, float radius) const;

    std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new Camera(*this)); }

protected:
    Camera(const Camera&) = default;

private:
    // Half extents of the view at distance 1 (perspective) or absolute (orthographic).
    Vector2 HalfExtents() const;

    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _aspect = 0.0f; // 0: from the pixel size
    RenderTexturePtr _targetTexture;
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    Color _backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    uint32_t _cullingMask = 0xFFFFFFFFu;
    float _depth = 0.0f;
};

} // namespace voralind
