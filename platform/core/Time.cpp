/*
 * Forwards the current engine's clock as free functions, so callers need no engine pointer.
 * Without an engine, times and counts read as zero and setting the scale does nothing.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace voralind::Time {

float DeltaTime() { return Engine::Current() ? Engine::Current()->DeltaTime() : 0.0f; }
float UnscaledDeltaTime() { return Engine::Current() ? Engine::Current()->UnscaledDeltaTime() : 0.0f; }
float TimeSinceStart() { return Engine::Current() ? float(Engine::Current()->Time()) : 0.0f; }
double TimeAsDouble() { return Engine::Current() ? Engine::Current()->Time() : 0.0; }
float UnscaledTime() { return Engine::Current() ? float(Engine::Current()->UnscaledTime()) : 0.0f; }
// Falls back to one rather than zero, because a scale of zero means paused.
float TimeScale() { return Engine::Current() ? Engine::Current()->TimeScale() : 1.0f; }
void SetTimeScale(float scale)
{
    if (Engine::Current()) {
        Engine::Current()->SetTimeScale(scale);
    }
}
int64_t FrameCount() { return Engine::Current() ? Engine::Current()->FrameCount() : 0; }

} // namespace voralind::Time
