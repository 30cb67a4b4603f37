// ScriptedInput: touches made by code, for tests and the autoplay bot. It queues the
// same pointer events a host would, so scripted play goes through the real input path.
#pragma once

#include "platform/input/Input.h"

#include <map>

namespace voralind {

class ScriptedInput {
public:
    explicit ScriptedInput(InputState& input) : _input(input) {}

    void Press(Vector2 screen, int finger = 0);
    void MoveTo(Vector2 screen, int finger = 0);
    void Release(int finger = 0); // at the finger's last position
    void Cancel(int finger = 0);
    bool IsDown(int finger = 0) const;
    Vector2 Position(int finger = 0) const;

private:
    InputState& _input;
    std::map<int, Vector2> _down; // finger -> last position
};

} // namespace voralind
