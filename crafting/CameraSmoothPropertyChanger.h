// CameraSmoothPropertyChanger: eases a camera's field of view to a viewpoint's lens
// setting. The easing counts fixed steps, not time: every _waitTime (at least a frame)
// the view moves the step's share of the way, _animationTime / _waitTime steps in all
// (50 with the defaults), whatever the frame rate. A new setting replaces one under way.
#pragma once

#include "crafting/CameraProperties.h"
#include "platform/Core.h"

namespace voralind {

class Camera;

class CameraSmoothPropertyChanger : public Component {
public:
    // Starts easing the field of view towards the setting's.
    void SetNewProperties(CameraProperties properties);

    // Authored
    // The camera eased; the main camera when not set.
    Camera* TargetCamera() const { return _camera.Get(); }
    void SetCamera(Camera* camera) { _camera = camera; }
    float WaitTime() const { return _waitTime; }
    void SetWaitTime(float seconds)
    {
        _waitTime = seconds;
        _wait = WaitSeconds(seconds);
    }
    float AnimationTime() const { return _animationTime; }
    void SetAnimationTime(float seconds) { _animationTime = seconds; }
    bool IsEasing() const { return IsRoutineRunning(_easing); }

protected:
    void Awake() override;

private:
    Routine EaseFieldOfView(Camera& camera, float target);

    Ref<Camera> _camera;
    float _waitTime = 0.01f;
    float _animationTime = 0.5f;
    WaitSeconds _wait{0.01f}; // made once, at creation
    RoutineHandle _easing;
};

} // namespace voralind
