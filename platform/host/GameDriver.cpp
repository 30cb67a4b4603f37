/*
 * Builds timed stepping and touch gestures on the Step, Input and GetEngine that a derived driver
 * supplies. Each gesture changes the input first and then steps, so the engine sees every change
 * in a frame of its own.
 */
#include "platform/host/GameDriver.h"

namespace voralind {

void GameDriver::StepSeconds(float seconds)
{
    // The slack keeps rounding in the summed time from adding a frame.
    const double until = GetEngine().UnscaledTime() + double(seconds) - 1e-6;
    while (GetEngine().UnscaledTime() < until) {
        const double before = GetEngine().UnscaledTime();
        Step();
        if (GetEngine().UnscaledTime() == before) {
            return; // the game no longer runs
        }
    }
}

bool GameDriver::StepUntil(const std::function<bool()>& predicate, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i) {
        Step();
        if (predicate()) {
            return true;
        }
    }
    return false;
}

void GameDriver::Tap(Vector2 screen, int finger)
{
    Press(screen, finger);
    Release(finger);
}

void GameDriver::Press(Vector2 screen, int finger)
{
    Input().Press(screen, finger);
    Step();
}

void GameDriver::MoveTo(Vector2 screen, int finger)
{
    Input().MoveTo(screen, finger);
    Step();
}

void GameDriver::Release(int finger)
{
    Input().Release(finger);
    Step();
}

void GameDriver::Drag(Vector2 from, Vector2 to, int steps, int finger)
{
    Press(from, finger);
    for (int i = 1; i <= steps; ++i) {
        // The fraction ends at 1, so the last move reaches the target before the release.
        MoveTo(from + (to - from) * (float(i) / float(steps)), finger);
    }
    Release(finger);
}

} // namespace voralind
