/*
 * Glides an object towards a goal position while turning this one towards a look target.
 * SetNewPosition only swaps the targets; Update does the motion. _prevLocation is the point
 * currently looked at, and it trails the look target so that the view turns gradually.
 */
#include "crafting/CameraPositionController.h"

#include "platform/Core.h"

namespace voralind {
namespace {

// From (0,0,0) to (10,0,0) with maxDistance 2 this gives (2,0,0). The zero test prevents a
// division by zero when maxDistance is negative.
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance)
{
    const Vector3 delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxDistance || distance == 0.0f) {
        return target;
    }
    return current + delta / distance * maxDistance;
}

Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

Transform* TransformOf(const Ref<SceneObject>& object)
{
    SceneObject* o = object.Get();
    return o ? &o->GetTransform() : nullptr;
}

Ref<SceneObject> ObjectOf(Transform* transform) { return transform ? &transform->GameObject() : nullptr; }

} // namespace

Transform* CameraPositionController::LookTarget() const { return TransformOf(_lookTarget); }

Transform* CameraPositionController::TargetPosition() const { return TransformOf(_position); }

Transform& CameraPositionController::MovedTransform() const
{
    Transform* target = TransformOf(_target);
    return target ? *target : GetTransform();
}

void CameraPositionController::SetTarget(Transform* target) { _target = ObjectOf(target); }

void CameraPositionController::SetNewPosition(Transform* newLookTarget, Transform* newPosition, bool sharpRotation)
{
    // Must run before _lookTarget is replaced: the outgoing target's position is where the next
    // turn starts.
    if (Transform* current = LookTarget()) {
        _prevLocation = current->Position();
    }
    _sharpRotation = sharpRotation;
    _lookTarget = ObjectOf(newLookTarget);
    _position = ObjectOf(newPosition);
}

void CameraPositionController::Awake()
{
    // Until a look target is known, the point straight ahead: the first turn starts from the view as it is.
    _prevLocation = GetTransform().Position() + GetTransform().Forward();
}

void CameraPositionController::Start()
{
    if (Transform* look = LookTarget()) {
        _prevLocation = look->Position();
    }
    if (!_target) {
        _target = &GameObject();
    }
}

void CameraPositionController::Update()
{
    // Scaling by the frame time keeps the speed roughly independent of the frame rate; Lerp clamps
    // k, so a long frame cannot overshoot.
    const float k = Time::DeltaTime() * (_sharpRotation ? SharpRate : Rate);
    if (Transform* goal = TargetPosition()) {
        Transform& moved = MovedTransform();
        const Vector3 p = moved.Position();
        // Covers the fraction k of at most StepDistance. Far away the speed is steady; within
        // StepDistance it eases out: with k = 0.1, a gap of 1 shrinks to 0.9, then 0.81.
        moved.SetPosition(Lerp(p, MoveTowards(p, goal->Position(), StepDistance), k));
    }
    if (Transform* look = LookTarget()) {
        const Vector3 l = MoveTowards(_prevLocation, look->Position(), StepDistance);
        _prevLocation = Lerp(_prevLocation, l, k);
        // Comes after the move, because the direction depends on where this object now stands.
        GetTransform().LookAt(_prevLocation);
    }
}

} // namespace voralind
