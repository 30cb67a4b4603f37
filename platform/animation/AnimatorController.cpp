/*
 * Answers lookups on a controller's states, parameters and clips, checks that its parts refer to
 * each other correctly, and builds controllers from JSON text. FromJson fills a fresh controller,
 * leaving the nested clip data to ParseClip, ParseTrack and ParseProperty, and passes it through
 * Validate before handing it out. Malformed input travels as an exception up to the single catch
 * in FromJson, while broken references are logged one by one in Validate; both end in a null
 * result. States and parameters refer to each other by name and are found by linear search, the
 * first match winning.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace voralind {

// Only the magnitude of the speed counts: a 2 s clip lasts 1 s at speed 2 and also at speed -2.
// Speed 0 gives the unscaled length instead of dividing by zero. A clip of length 0 gives 0, so
// code that divides by the result has to guard against it.
float AnimatorState::Length() const
{
    const float base = clip ? clip->length : 1.0f;
    const float s = std::fabs(speed);
    return s > 0.0f ? base / s : base;
}

// The result is a position in states, so it goes stale if that vector is reordered. With duplicate
// names, the later state cannot be reached by name.
int AnimatorController::FindState(std::string_view stateName) const
{
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return int(i);
        }
    }
    return -1;
}

// The pointer leads into the parameters vector: it dies with the controller and whenever that
// vector reallocates.
const AnimatorParameter* AnimatorController::FindParameter(std::string_view parameterName) const
{
    for (const AnimatorParameter& p : parameters) {
        if (p.name == parameterName) {
            return &p;
        }
    }
    return nullptr;
}

int AnimatorController::DefaultStateIndex() const
{
    if (states.empty()) {
        return -1;
    }
    // A default name that matches nothing falls back to state 0, so a controller with states
    // always yields a usable index; Validate is what reports the bad name.
    const int found = defaultState.empty() ? 0 : FindState(defaultState);
    return found >= 0 ? found : 0;
}

int AnimatorController::ClipCount() const
{
    // Clips are told apart by address, not content, so two equal clips held in separate objects
    // count as two.
    std::set<const AnimationClip*> clips;
    for (const AnimatorState& s : states) {
        if (s.clip) {
            clips.insert(s.clip.get());
        }
    }
    return int(clips.size());
}

bool AnimatorController::Validate() const
{
    bool ok = true;
    // Records the failure and lets the checks go on, so one run reports every problem instead of
    // just the first.
    auto fail = [&](const std::string& text) {
        Log::Error("animation", Concat("Animator controller '", name, "': ", text));
        ok = false;
    };
    if (!defaultState.empty() && FindState(defaultState) < 0) {
        fail(Concat("default state '", defaultState, "' does not exist"));
    }
    for (const AnimatorTransition& t : transitions) {
        if (!t.from.empty() && FindState(t.from) < 0) {
            fail(Concat("transition from missing state '", t.from, "'"));
        }
        if (FindState(t.to) < 0) {
            fail(Concat("transition to missing state '", t.to, "'"));
        }
        // An empty condition list is trivially met, so without an exit time nothing would hold
        // such a transition back.
        if (t.conditions.empty() && !t.hasExitTime) {
            fail(Concat("transition to '", t.to, "' has neither conditions nor an exit time"));
        }
        for (const AnimatorCondition& c : t.conditions) {
            const AnimatorParameter* p = FindParameter(c.parameter);
            if (!p) {
                fail(Concat("condition on missing parameter '", c.parameter, "'"));
            } else if (p->type == AnimatorParameterType::Trigger && c.mode == AnimatorConditionMode::IfNot) {
                fail(Concat("trigger '", c.parameter, "' can only be tested as set"));
            }
        }
    }
    return ok;
}

namespace {

using nlohmann::json;

// Being noreturn lets ParseProperty end on a call to it without a return value. The exception is
// caught in FromJson, which logs the text.
[[noreturn]] void Bad(const std::string& what) { throw std::runtime_error(what); }

AnimatedProperty ParseProperty(const std::string& s)
{
    static const std::pair<const char*, AnimatedProperty> names[] = {
        {"LocalPosition", AnimatedProperty::LocalPosition},
        {"LocalScale", AnimatedProperty::LocalScale},
        {"LocalEulerAngles", AnimatedProperty::LocalEulerAngles},
        {"Color", AnimatedProperty::Color},
        {"Alpha", AnimatedProperty::Alpha},
        {"CanvasGroupAlpha", AnimatedProperty::CanvasGroupAlpha},
        {"Active", AnimatedProperty::Active},
    };
    for (const auto& [n, p] : names) {
        if (s == n) {
            return p;
        }
    }
    Bad("unknown property \"" + s + "\"");
}

// Turns keys, each holding all components at one time, into one curve per component. Keys [0, [1,
// 2, 3]] and [1, [4, 5, 6]] give three curves, the first through (0, 1) and (1, 4).
AnimationTrack ParseTrack(const json& j)
{
    AnimationTrack track;
    track.path = j.value("path", std::string());
    track.property = ParseProperty(j.at("property").get<std::string>());
    const json& keys = j.at("keys");
    if (!keys.is_array() || keys.empty()) {
        Bad("a track needs keys");
    }
    size_t components = 0;
    std::vector<std::vector<std::pair<float, float>>> points;
    for (const json& key : keys) {
        if (!key.is_array() || key.size() != 2 || !key[0].is_number()) {
            Bad("a key is [time, value]");
        }
        const float t = key[0].get<float>();
        std::vector<float> values;
        if (key[1].is_number()) {
            values.push_back(key[1].get<float>());
        } else if (key[1].is_boolean()) {
            values.push_back(key[1].get<bool>() ? 1.0f : 0.0f);
        } else if (key[1].is_array()) {
            for (const json& v : key[1]) {
                values.push_back(v.get<float>());
            }
        } else {
            Bad("a key's value is a number, a boolean or a list of numbers");
        }
        // The first key fixes the number of curves. Without the size check, a shorter later key
        // would be read past its end in the loop below.
        if (components == 0) {
            components = values.size();
            points.resize(components);
        } else if (values.size() != components) {
            Bad("every key of a track has the same number of values");
        }
        for (size_t c = 0; c < components; ++c) {
            points[c].emplace_back(t, values[c]);
        }
    }
    for (const auto& p : points) {
        // An on/off property has no in-between, whereas a straight line from 0 to 1 would pass
        // through 0.5 halfway.
        track.curves.push_back(track.property == AnimatedProperty::Active ? AnimationCurve::Steps(p)
                                                                          : AnimationCurve::Polyline(p));
    }
    return track;
}

AnimationClipPtr ParseClip(const json& j)
{
    auto clip = std::make_shared<AnimationClip>();
    clip->name = j.value("name", std::string());
    clip->length = j.value("length", 1.0f);
    clip->loop = j.value("loop", false);
    if (clip->length < 0.0f) {
        Bad("a clip's length cannot be negative");
    }
    // value() returns a copy, which the loop keeps alive while it runs; without the key it is an
    // empty array and the clip has no tracks.
    for (const json& t : j.value("tracks", json::array())) {
        clip->tracks.push_back(ParseTrack(t));
    }
    return clip;
}

} // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view text)
{
    try {
        const json j = json::parse(text);
        auto c = std::make_shared<AnimatorController>();
        // value() uses its default only when the key is absent. A key that is present with an
        // unconvertible type throws, and so rejects the whole text.
        c->name = j.value("name", std::string());
        c->defaultState = j.value("defaultState", std::string());
        for (const json& p : j.value("parameters", json::array())) {
            AnimatorParameter param;
            param.name = p.at("name").get<std::string>();
            const std::string type = p.value("type", std::string("Trigger"));
            if (type == "Trigger") {
                param.type = AnimatorParameterType::Trigger;
            } else if (type == "Bool") {
                param.type = AnimatorParameterType::Bool;
            } else {
                Bad("unknown parameter type \"" + type + "\"");
            }
            param.defaultBool = p.value("defaultBool", false);
            c->parameters.push_back(param);
        }
        // States naming the same clip object share it, which ClipCount counts once.
        for (const json& s : j.value("states", json::array())) {
            AnimatorState state;
            state.name = s.at("name").get<std::string>();
            state.speed = s.value("speed", 1.0f);
            // Indexing a const json object with a missing key is undefined, so contains() has to
            // come first. An absent or null clip leaves the state without one.
            if (s.contains("clip") && !s["clip"].is_null()) {
                state.clip = ParseClip(s["clip"]);
            }
            c->states.push_back(state);
        }
        for (const json& t : j.value("transitions", json::array())) {
            AnimatorTransition tr;
            tr.from = t.value("from", std::string());
            tr.to = t.at("to").get<std::string>();
            tr.hasExitTime = t.value("hasExitTime", false);
            tr.exitTime = t.value("exitTime", 1.0f);
            tr.canTransitionToSelf = t.value("canTransitionToSelf", false);
            for (const json& cond : t.value("conditions", json::array())) {
                AnimatorCondition condition;
                condition.parameter = cond.at("parameter").get<std::string>();
                const std::string mode = cond.value("mode", std::string("If"));
                if (mode == "If") {
                    condition.mode = AnimatorConditionMode::If;
                } else if (mode == "IfNot") {
                    condition.mode = AnimatorConditionMode::IfNot;
                } else {
                    Bad("unknown condition mode \"" + mode + "\"");
                }
                tr.conditions.push_back(condition);
            }
            c->transitions.push_back(tr);
        }
        // Checked only once everything is read, so transitions may name states and parameters in
        // any order within the text.
        if (!c->Validate()) {
            return nullptr;
        }
        return c;
    } catch (const std::exception& e) {
        // The JSON library's errors and those from Bad both derive from std::exception, so they
        // meet here; the half-built controller is released as the stack unwinds.
        Log::Error("animation", Concat("Could not read animator controller: ", e.what()));
        return nullptr;
    }
}

} // namespace voralind
