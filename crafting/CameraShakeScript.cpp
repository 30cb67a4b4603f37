/*
 * Jitters the camera by moving it on one call and restoring it on the next. Both halves depend on
 * the position saved at Awake, so moving the camera's rest place needs a new SaveInitialPosition.
 */
#include "crafting/CameraShakeScript.h"

#include "platform/Core.h"

namespace voralind {

void CameraShakeScript::SaveInitialPosition() { initialPosition = GetTransform().LocalPosition(); }

void CameraShakeScript::SetCamInitialPosition() { GetTransform().SetLocalPosition(initialPosition); }

void CameraShakeScript::Shake(float magnitude)
{
    // The offset below is added to the current position, so this restoring call in between keeps
    // offsets from piling up.
    if (!returned) {
        SetCamInitialPosition();
        returned = true;
        return;
    }
    const float r1 = Random::Range(-1.0f, 1.0f);
    const float r2 = Random::Range(-1.0f, 1.0f);
    GetTransform().SetLocalPosition(GetTransform().LocalPosition() +
                                    Vector3(r1 * magnitude * Amplitude, r2 * magnitude * Amplitude, 0.0f));
    returned = false;
}

} // namespace voralind
