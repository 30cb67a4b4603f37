/*
 * Scales the object back and forth between two sizes in an endless routine begun at start.
 */
#include "surface/PaintingHint.h"

#include "platform/Core.h"

#include <utility>

namespace voralind {

void PaintingHint::Start()
{
    scale = Vector3(1.0f);
    dest_scale = Vector3(1.25f);
    StartRoutine(Pulse());
}

Routine PaintingHint::Pulse()
{
    for (;;) {
        // The sum reaches 0.1 after 0.1 / 0.125 = 0.8 s.
        timePassed += 0.125f * Time::DeltaTime();
        GameObject().GetTransform().SetLocalScale(glm::mix(scale, dest_scale, Mathf::Clamp01(timePassed / time)));
        if (timePassed >= time) {
            // Swapping the ends reverses direction: 1 to 1.25, then back.
            std::swap(scale, dest_scale);
            timePassed = 0.0f;
        }
        co_await WaitSeconds(0.125f * Time::DeltaTime());
    }
}

void PaintingHint::SetHintActive() { GameObject().SetActive(false); }

} // namespace voralind
