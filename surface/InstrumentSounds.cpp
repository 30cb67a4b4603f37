/*
 * Holds one process-wide current loop and reports each change to the sink, if one is installed.
 */
#include "surface/InstrumentSounds.h"

namespace voralind::InstrumentSounds {
namespace {

struct State {
    InstrumentLoop current = InstrumentLoop::None;
    Sink sink;
};

State& TheState()
{
    static State state;
    return state;
}

} // namespace

void PlayLoop(InstrumentLoop sound)
{
    // Going from Brush1 to Cutting sends the sink None, then Cutting.
    StopLoop();
    TheState().current = sound;
    // For None, StopLoop has already told the sink, so nothing more is sent.
    if (TheState().sink && sound != InstrumentLoop::None) {
        TheState().sink(sound);
    }
}

void StopLoop()
{
    State& s = TheState();
    if (s.current == InstrumentLoop::None) {
        return;
    }
    s.current = InstrumentLoop::None;
    if (s.sink) {
        s.sink(InstrumentLoop::None);
    }
}

InstrumentLoop CurrentLoop() { return TheState().current; }

void SetSink(Sink sink) { TheState().sink = std::move(sink); }

} // namespace voralind::InstrumentSounds
