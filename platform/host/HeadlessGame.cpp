#include "platform/host/HeadlessGame.h"

#include "platform/core/Random.h"

namespace voralind {

HeadlessGame::HeadlessGame(const HeadlessGameDef& def) : _def(def), _input(_engine.Input())
{
    Random::InitState(def.seed);
    _engine.Input().SetScreenSize(def.screenSize);
}

void HeadlessGame::Step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        _engine.Tick(_def.fixedDeltaSeconds);
    }
}

void HeadlessGame::StepSeconds(float seconds)
{
    const double until = _engine.UnscaledTime() + double(seconds) - 1e-6;
    while (_engine.UnscaledTime() < until) {
        _engine.Tick(_def.fixedDeltaSeconds);
    }
}

bool HeadlessGame::StepUntil(const std::function<bool()>& predicate, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i) {
        _engine.Tick(_def.fixedDeltaSeconds);
        if (predicate()) {
            return true;
        }
    }
    return false;
}

void HeadlessGame::Tap(Vector2 screen, int finger)
{
    Press(screen, finger);
    Release(finger);
}

void HeadlessGame::Press(Vector2 screen, int finger)
{
    _input.Press(screen, finger);
    Step();
}

void HeadlessGame::MoveTo(Vector2 screen, int finger)
{
    _input.MoveTo(screen, finger);
    Step();
}

void HeadlessGame::Release(int finger)
{
    _input.Release(finger);
    Step();
}

void HeadlessGame::Drag(Vector2 from, Vector2 to, int steps, int finger)
{
    Press(from, finger);
    for (int i = 1; i <= steps; ++i) {
        MoveTo(from + (to - from) * (float(i) / float(steps)), finger);
    }
    Release(finger);
}

} // namespace voralind
