/*
 * Counts pulses by kind and rumbles the first game controller that opens.
 */
#include "platform/sdk/Haptics.h"

#include <SDL.h>

#include <array>

namespace voralind {
namespace {
// Indexed by the enum's value, so a new kind needs a larger array.
std::array<int, 2> g_counts{};

void Rumble(HapticPulse pulse)
{
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        return;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) {
            continue;
        }
        if (SDL_GameController* pad = SDL_GameControllerOpen(i)) {
            const bool heavy = pulse == HapticPulse::Heavy;
            // The arguments are the low-frequency motor, the high-frequency motor and
            // milliseconds: a heavy pulse is stronger and lasts 60 ms, not 30.
            SDL_GameControllerRumble(pad, heavy ? 0xC000 : 0x6000, heavy ? 0x8000 : 0x4000, heavy ? 60 : 30);
            return;
        }
    }
}
} // namespace

void Haptics::Pulse(HapticPulse pulse)
{
    ++g_counts[size_t(pulse)];
    Rumble(pulse);
}

int Haptics::Count(HapticPulse pulse) { return g_counts[size_t(pulse)]; }

void Haptics::ResetCounts() { g_counts = {}; }

} // namespace voralind
