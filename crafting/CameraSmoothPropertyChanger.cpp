/*
 * Runs one routine at a time that pulls the camera's field of view towards a requested value. The
 * camera is looked up at Awake and again on each request, so one that appears later is still
 * found.
 */
#include "crafting/CameraSmoothPropertyChanger.h"

#include "platform/Core.h"
#include "platform/Render.h"

#include <cmath>

namespace voralind {

void CameraSmoothPropertyChanger::Awake()
{
    if (!_camera) {
        _camera = Camera::Main();
    }
    _wait = WaitSeconds(_waitTime);
}

void CameraSmoothPropertyChanger::SetNewProperties(CameraProperties properties)
{
    if (!_camera) {
        _camera = Camera::Main();
    }
    Camera* camera = _camera.Get();
    if (!camera) {
        Log::Warning("camera", Concat("No camera to change the view of: ", Name()));
        return;
    }
    // Two easings left running together would pull the same camera towards different targets.
    StopRoutine(_easing);
    _easing = StartRoutine(EaseFieldOfView(*camera, properties.FieldOfView()));
}

Routine CameraSmoothPropertyChanger::EaseFieldOfView(Camera& camera, float target)
{
    // A wait of zero would divide by zero in the step count, so the view jumps straight to the
    // target.
    if (_waitTime <= 0.0f) {
        camera.SetFieldOfView(target);
        co_return;
    }
    // Whole steps: adding 0.01 fifty times in floats falls short of 0.5 and would take a 51st.
    const int steps = int(std::ceil(_animationTime / _waitTime - 1e-3f));
    // The camera may be destroyed during a wait; the loop checks this reference before touching it
    // again.
    const Ref<Camera> alive(&camera);
    for (int step = 0; step < steps && alive; ++step) {
        const float t = float(step) * _waitTime;
        // Each step starts from the current view, so the shares compound: from 60 to 40 with the
        // defaults, step 0 changes nothing, step 1 (0.02) gives 59.6 and step 2 (0.04) gives
        // 58.816.
        camera.SetFieldOfView(Mathf::Lerp(camera.FieldOfView(), target, t / _animationTime));
        co_await _wait;
    }
}

} // namespace voralind
