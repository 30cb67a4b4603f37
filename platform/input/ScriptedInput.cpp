/*
 * Queues a scripted finger's events and keeps its last position in _down until it is released or
 * cancelled. MoveTo, Release and Cancel do nothing for a finger that is not down, so a Press must
 * come first.
 */
#include "platform/input/ScriptedInput.h"

namespace voralind {

void ScriptedInput::Press(Vector2 screen, int finger)
{
    // Ends the earlier press at its old position first, so that it gets an Up before the new Down.
    if (_down.count(finger)) {
        Release(finger);
    }
    _down[finger] = screen;
    _input.Push({PointerEventType::Down, finger, screen});
}

void ScriptedInput::MoveTo(Vector2 screen, int finger)
{
    auto it = _down.find(finger);
    if (it == _down.end()) {
        return;
    }
    it->second = screen;
    _input.Push({PointerEventType::Move, finger, screen});
}

void ScriptedInput::Release(int finger)
{
    auto it = _down.find(finger);
    if (it == _down.end()) {
        return;
    }
    _input.Push({PointerEventType::Up, finger, it->second});
    _down.erase(it);
}

void ScriptedInput::Cancel(int finger)
{
    auto it = _down.find(finger);
    if (it == _down.end()) {
        return;
    }
    _input.Push({PointerEventType::Cancel, finger, it->second});
    _down.erase(it);
}

bool ScriptedInput::IsDown(int finger) const { return _down.count(finger) > 0; }

Vector2 ScriptedInput::Position(int finger) const
{
    auto it = _down.find(finger);
    return it == _down.end() ? Vector2(0.0f) : it->second;
}

} // namespace voralind
