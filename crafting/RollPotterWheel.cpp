/*
 * Turns its transform a little each frame at a curve-driven speed and restarts the curve when the
 * cycle ends.
 */
#include "crafting/RollPotterWheel.h"

#include "platform/Core.h"

namespace voralind {

void RollPotterWheel::Update()
{
    const float dt = Time::DeltaTime();
    const float degrees = _curve.Evaluate(_timePassed / _cycleTime) * float(angle) * DegreesPerAngleUnit * dt;
    // A zero axis cannot be normalized, so the turn is skipped while the cycle time still
    // advances.
    if (glm::length(rotAxis) > 0.0f) {
        Transform& transform = GetTransform();
        const Quaternion turn = AngleAxis(degrees, glm::normalize(rotAxis));
        // Multiplying on the left turns about the world's axis, on the right about the part's own.
        if (space == voralind::Space::World) {
            transform.SetRotation(turn * transform.Rotation());
        } else {
            transform.SetLocalRotation(transform.LocalRotation() * turn);
        }
    }
    _timePassed += dt;
    if (_timePassed >= _cycleTime) {
        _timePassed = 0.0f;
    }
}

} // namespace voralind
