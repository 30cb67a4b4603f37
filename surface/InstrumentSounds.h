// The instruments' looping sounds (brush strokes, cutting). The game's sound system
// routes them: it installs a sink, and until it does the calls only keep the state,
// which tests read. This is the one place the stroke pipeline's sounds go through.
#pragma once

#include <cstdint>
#include <functional>

namespace voralind {

enum class InstrumentLoop : int32_t { None = 0, Brush1 = 1, Cutting = 2 };

namespace InstrumentSounds {
// Stops the loop that is playing, then starts this one looping.
void PlayLoop(InstrumentLoop sound);
// Stops the loop that is playing, if any.
void StopLoop();
InstrumentLoop CurrentLoop();

// The sound system's hook: called with the loop to play (None: stop).
using Sink = std::function<void(InstrumentLoop)>;
void SetSink(Sink sink);
} // namespace InstrumentSounds

} // namespace voralind
