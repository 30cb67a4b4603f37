// CameraViewCapturer: on the dedicated capture camera, takes pictures of a plate for the
// plate store and the order photo. The camera's object stays inactive between captures
// (so the frame never draws it); GetCapture switches it on for the one render.
#pragma once

#include "platform/Core.h"
#include "platform/Render.h"

namespace voralind {

class Camera;
class SceneObject;

class CameraViewCapturer : public Component {
public:
    // A new picture of what the camera sees, `height` pixels wide and height / 1.5 (to the
    // nearest whole number) high: 256 gives 256 × 171, 1024 gives 1024 × 683. Null, with
    // the error "Not given camera: <name>", when there is no camera. Without a renderer
    // the picture is blank (with a warning).
    Texture2DPtr GetCapture(int height);
    // _plate = a new copy of the current order's plate template (nothing, with a warning,
    // when there is no order or its design has no template).
    void InstantiateExamplePlate();

    // The capture camera: the authored one, else the one on this object.
    Camera* cam() const { return camera.Get(); }
    void SetCamera(Camera* capture) { camera = capture; }
    // The plate being photographed.
    SceneObject* Plate() const { return _plate.Get(); }
    void SetPlate(SceneObject* plate) { _plate = plate; }

protected:
    void Awake() override;

private:
    // Finds the camera when it is not set; false (after the error line) when there is none.
    bool ResolveCamera();

    Ref<Camera> camera;
    Ref<SceneObject> _plate;
};

} // namespace voralind
