/*
 * Reads timed touch commands from text and replays them as pointer events. Parse turns each
 * command line into a step and refuses times that run backwards; Play is then called with the
 * current time and works through the steps that are due. A drag or rub becomes a gesture that
 * spans several calls and holds later steps back until it has lifted. The last pushed position is
 * kept, so a release lifts where the touch was.
 */
#include "app/TouchScript.h"

#include <cmath>

namespace voralind {
namespace {

// Infinity and NaN are refused here, since strtof reads both and a NaN would slip through the
// "below 0" checks in Parse.
bool ParseFloat(const std::string& text, float& out)
{
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

// "50%" gives 0.5 with percent set, "270" gives 270 pixels. A lone "%" leaves an empty text and
// fails. Values beyond the screen, such as "120%", are accepted.
bool ParseCoordinate(std::string text, ScriptCoordinate& out)
{
    out.percent = !text.empty() && text.back() == '%';
    if (out.percent) {
        text.pop_back();
    }
    if (!ParseFloat(text, out.value)) {
        return false;
    }
    if (out.percent) {
        out.value /= 100.0f;
    }
    return true;
}

} // namespace

// Each axis is resolved on its own: on a 540 x 960 screen "50% 100" becomes (270, 100).
Vector2 ScriptPoint::Resolve(Vector2 screenSize) const
{
    return {x.percent ? x.value * screenSize.x : x.value, y.percent ? y.value * screenSize.y : y.value};
}

std::optional<TouchScript> TouchScript::Parse(std::string_view text, std::string& error)
{
    TouchScript script;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    float lastTime = 0.0f;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number in an error matches the file.
        ++number;
        if (const size_t hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) {
            w.push_back(word);
        }
        if (w.empty()) {
            continue;
        }
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        TouchStep step;
        step.line = number;
        if (!ParseFloat(w[0], step.time) || step.time < 0.0f) {
            return fail("a command starts with its time in seconds, not \"" + w[0] + "\"");
        }
        // Play stops at the first step that is not due and does not sort, so the order is enforced
        // here. Equal times are allowed and run in file order.
        if (step.time < lastTime) {
            return fail("commands must come in the order of their times");
        }
        lastTime = step.time;
        if (w.size() < 2) {
            return fail("a time needs a command (press, move, release, drag, rub)");
        }
        const std::string& command = w[1];
        // Counts all the words of the line, time and command included: a press is time, command, x
        // and y, so 4. The message below subtracts those two. The count also decides which of the
        // later checks apply.
        size_t wanted = 0;
        if (command == "press" || command == "move") {
            step.command = command == "press" ? TouchCommand::Press : TouchCommand::Move;
            wanted = 4;
        } else if (command == "release") {
            step.command = TouchCommand::Release;
            wanted = 2;
        } else if (command == "drag") {
            step.command = TouchCommand::Drag;
            wanted = 7;
        } else if (command == "rub") {
            step.command = TouchCommand::Rub;
            wanted = 8;
        } else {
            return fail("unknown command \"" + command + "\"");
        }
        if (w.size() != wanted) {
            return fail(command + " takes " + std::to_string(wanted - 2) + " values");
        }
        if (wanted >= 4 && (!ParseCoordinate(w[2], step.from.x) || !ParseCoordinate(w[3], step.from.y))) {
            return fail("a point is two numbers of pixels or percentages");
        }
        if (wanted >= 7) {
            if (!ParseCoordinate(w[4], step.to.x) || !ParseCoordinate(w[5], step.to.y)) {
                return fail("a point is two numbers of pixels or percentages");
            }
            if (!ParseFloat(w[6], step.seconds) || step.seconds <= 0.0f) {
                return fail(command + " needs a duration above 0 seconds");
            }
        }
        if (wanted == 8 && (!ParseFloat(w[7], step.period) || step.period <= 0.0f)) {
            return fail("rub needs the seconds of one way, above 0");
        }
        script._steps.push_back(step);
    }
    return script;
}

std::optional<TouchScript> TouchScript::Load(const std::filesystem::path& file, std::string& error)
{
    std::string why;
    const std::optional<std::string> text = FileSystem::ReadText(file, &why, MaxScriptBytes);
    if (!text) {
        error = "cannot read the script \"" + file.string() + "\"" + (why.empty() ? ": there is no such file" : ": " + why);
        return std::nullopt;
    }
    if (text->find('\0') != std::string::npos) {
        error = "cannot read the script \"" + file.string() + "\": it is not text";
        return std::nullopt;
    }
    std::optional<TouchScript> script = Parse(*text, why);
    if (!script) {
        error = file.string() + ", " + why;
    }
    return script;
}

void TouchScript::Push(InputState& input, PointerEventType type, Vector2 position)
{
    _position = position;
    input.Push({type, 0, position});
}

// The time is capped at the gesture's length, so a late frame lands on the end point instead of
// beyond it. A 2 s drag is a quarter of the way after 0.5 s. A rub with a period of 0.5 s has made
// 1.4 ways after 0.7 s: way 1 is odd and 0.4 done, so f is 0.6, on the way back.
Vector2 TouchScript::GesturePosition(const Gesture& gesture, double elapsed, Vector2 screen) const
{
    const Vector2 a = gesture.step.from.Resolve(screen);
    const Vector2 b = gesture.step.to.Resolve(screen);
    const double t = std::min(elapsed, double(gesture.step.seconds));
    float f = 0.0f;
    if (gesture.step.command == TouchCommand::Drag) {
        f = float(t / double(gesture.step.seconds));
    } else {
        // A triangle wave: there on even ways, back on odd ones.
        const double ways = t / double(gesture.step.period);
        const double way = std::floor(ways);
        const float part = float(ways - way);
        f = int64_t(way) % 2 == 0 ? part : 1.0f - part;
    }
    return a + (b - a) * f;
}

// Expects times that do not go backwards. The loop lets one call catch up on several steps that
// fell due since the last one.
void TouchScript::Play(double time, InputState& input)
{
    const Vector2 screen = input.ScreenSize();
    while (true) {
        if (_gesture) {
            const double elapsed = time - _gesture->start;
            // Pushed before the end is tested, so the last move reaches the final point before the
            // touch lifts.
            Push(input, PointerEventType::Move, GesturePosition(*_gesture, elapsed, screen));
            if (elapsed < double(_gesture->step.seconds)) {
                return; // still going: later steps wait
            }
            Push(input, PointerEventType::Up, _position);
            _down = false;
            _gesture.reset();
            // Steps held back by the gesture may be due by now, so they are looked at in this same
            // call.
            continue;
        }
        if (_next >= _steps.size() || double(_steps[_next].time) > time) {
            return;
        }
        const TouchStep& step = _steps[_next++];
        switch (step.command) {
        case TouchCommand::Press:
            Push(input, PointerEventType::Down, step.from.Resolve(screen));
            _down = true;
            break;
        case TouchCommand::Move:
            Push(input, PointerEventType::Move, step.from.Resolve(screen));
            break;
        case TouchCommand::Release:
            // Without a touch down nothing is pushed, for example after a drag, which has already
            // lifted by itself.
            if (_down) {
                Push(input, PointerEventType::Up, _position);
                _down = false;
            }
            break;
        case TouchCommand::Drag:
        case TouchCommand::Rub:
            Push(input, PointerEventType::Down, step.from.Resolve(screen));
            _down = true;
            // It starts when it was due, so a late frame does not shorten it.
            _gesture = Gesture{step, double(step.time)};
            return; // its first move comes with the next frame
        }
    }
}

} // namespace voralind
