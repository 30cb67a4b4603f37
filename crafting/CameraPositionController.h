// CameraPositionController: glides the camera towards its position target and turns it
// towards its look target, every frame. Far from the goal it travels at most 0.3 units
// per step of the rate k (frame time × 8, or × 23 when sharp): about 2.4 units a second
// (6.9 sharp); within the last 0.3 units the distance shrinks by (1 − k) per frame. The
// point it looks at chases the look target the same way, so a new target turns the view
// smoothly from the old one.
#pragma once

#include "platform/Core.h"

namespace voralind {

class SceneObject;
class Transform;

class CameraPositionController : public Component {
public:
    static constexpr float StepDistance = 0.3f; // units per unit of rate
    static constexpr float Rate = 8.0f;         // per second
    static constexpr float SharpRate = 23.0f;   // per second

    // Retargets: the look point restarts at the current look target, then chases newLookTarget.
    void SetNewPosition(Transform* newLookTarget, Transform* newPosition, bool sharpRotation);

    // Targets (null when unset or destroyed)
    Transform* LookTarget() const;
    Transform* TargetPosition() const;
    // The transform that is moved: the authored one, else this object's.
    Transform& MovedTransform() const;
    void SetTarget(Transform* target);
    bool SharpRotation() const { return _sharpRotation; }
    // The point looked at in this frame.
    Vector3 PrevLocation() const { return _prevLocation; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Ref<SceneObject> _lookTarget;
    Ref<SceneObject> _position;
    Ref<SceneObject> _target;
    Vector3 _prevLocation{0.0f};
    bool _sharpRotation = false;
};

} // namespace voralind
