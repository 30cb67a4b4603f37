// Haptic pulses. On the desktop a connected game controller rumbles; without one the
// pulse is only counted. Tests read the counts.
#pragma once

#include <cstdint>

namespace voralind {

enum class HapticPulse : int32_t { Medium = 0, Heavy = 1 };

namespace Haptics {
void Pulse(HapticPulse pulse);
inline void Heavy() { Pulse(HapticPulse::Heavy); }
inline void Medium() { Pulse(HapticPulse::Medium); }
int Count(HapticPulse pulse); // pulses since the last reset
void ResetCounts();
} // namespace Haptics

} // namespace voralind
