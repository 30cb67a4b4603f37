// TouchScript: timed touches written as text, played into an engine's input the way a
// host pushes the mouse, so a scripted run goes through the real input path (demos,
// screenshots of a stage half done). One command per line, "#" starts a comment; times
// are seconds of game time since the start, points are screen pixels (origin bottom
// left, y up) or percentages of the screen ("50%"):
//
//   T press X Y              finger 0 goes down at the point
//   T move X Y               it moves there
//   T release                it lifts where it is
//   T drag X0 Y0 X1 Y1 S     down at the first point, straight to the second over S s, up
//   T rub X0 Y0 X1 Y1 S P    down at the first point, back and forth between the two
//                            for S s (one way every P s), up
//
// Commands run in order; one that is due while a drag or rub is still going waits for
// its end. With a fixed frame time a script replays exactly.
#pragma once

#include "platform/Core.h"
#include "platform/Input.h"
#include "platform/Storage.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voralind {

struct ScriptCoordinate {
    float value = 0.0f;
    bool percent = false; // of the screen's width (x) or height (y)
};

struct ScriptPoint {
    ScriptCoordinate x;
    ScriptCoordinate y;
    Vector2 Resolve(Vector2 screenSize) const;
};

enum class TouchCommand : int32_t { Press = 0, Move = 1, Release = 2, Drag = 3, Rub = 4 };

struct TouchStep {
    float time = 0.0f;
    TouchCommand command = TouchCommand::Press;
    ScriptPoint from;
    ScriptPoint to;
    float seconds = 0.0f; // drag, rub
    float period = 0.0f;  // rub: seconds of one way
    int line = 0;         // in the script, for messages
};

class TouchScript {
public:
    // The script in text; nothing (with the line and what is wrong in error) when it is bad.
    static std::optional<TouchScript> Parse(std::string_view text, std::string& error);
    // A script is a small text file: anything larger, not a regular file or not text is refused.
    static constexpr size_t MaxScriptBytes = size_t(1) << 20;
    static std::optional<TouchScript> Load(const std::filesystem::path& file, std::string& error);

    const std::vector<TouchStep>& Steps() const { return _steps; }
    // Pushes what is due by `time` (game seconds) into input, for the next frame; call it
    // after every frame.
    void Play(double time, InputState& input);
    bool IsDone() const { return _next >= _steps.size() && !_gesture; }

private:
    struct Gesture {
        TouchStep step;
        double start = 0.0;
    };
    void Push(InputState& input, PointerEventType type, Vector2 position);
    Vector2 GesturePosition(const Gesture& gesture, double elapsed, Vector2 screen) const;

    std::vector<TouchStep> _steps;
    size_t _next = 0;
    std::optional<Gesture> _gesture;
    Vector2 _position{0.0f};
    bool _down = false;
};

} // namespace voralind
