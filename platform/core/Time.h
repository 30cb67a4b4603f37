// Frame time and game time of the running engine. Waits and animations read these,
// never a wall clock, so a run with a fixed frame time repeats exactly.
#pragma once

#include <cstdint>

namespace voralind::Time {

float DeltaTime();         // seconds of game time of this frame (scaled)
float UnscaledDeltaTime(); // seconds of this frame before the time scale
float TimeSinceStart();    // game time in seconds since the engine started (the frame's start)
double TimeAsDouble();     // the same, without float rounding
float UnscaledTime();      // unscaled seconds since the engine started
float TimeScale();
void SetTimeScale(float scale); // 0 pauses game time; routines waiting on seconds wait too
int64_t FrameCount();      // frames begun since the engine started

} // namespace voralind::Time
