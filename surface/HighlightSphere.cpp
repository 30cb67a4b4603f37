/*
 * A looping routine blends the material between two colours and swaps them at each end, until the
 * stop flag breaks the loop and the starting state is restored.
 */
#include "surface/HighlightSphere.h"

#include "platform/Core.h"
#include "platform/Render.h"

#include <utility>

namespace voralind {

void HighlightSphere::Awake()
{
    // Each marker pulses on its own, so it takes its own material instance.
    if (auto* renderer = GetComponent<Renderer>()) {
        material = renderer->Material();
    }
}

void HighlightSphere::StartHighlight()
{
    // Cleared before the new routine tests it, or the pulse would end at once.
    stop = false;
    // Two running pulses would both advance the shared timePassed and colours.
    StopRoutine(_pulse);
    _pulse = StartRoutine(Pulse());
}

Routine HighlightSphere::Pulse()
{
    while (!stop) {
        timePassed += 0.125f * Time::DeltaTime();
        if (material) {
            material->SetColor("_BaseColor", Color::Lerp(color, dest_color, timePassed / time));
        }
        if (timePassed >= time) {
            timePassed = 0.0f;
            std::swap(color, dest_color);
        }
        co_await WaitSeconds(0.125f * Time::DeltaTime());
    }
    timePassed = 0.0f;
    color = Orange;
    dest_color = Color::White();
    if (material) {
        material->SetColor("_BaseColor", Orange);
    }
}

} // namespace voralind
