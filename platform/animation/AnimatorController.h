// AnimatorController: an animation state machine described in data, shared by every
// Animator that runs it. Scene code builds one as a plain struct (or loads it from JSON):
//
//   parameters   triggers (set until a transition uses them) and booleans
//   states       a name, a clip (its length and tracks; a state without one lasts 1 s)
//                and a speed
//   transitions  from a state (or from any state: from = "") to a state, when every
//                condition holds (a trigger is set, a boolean is true or false) and, with
//                an exit time, once the state's normalised time has reached it
//   defaultState where the machine starts (the first state when empty)
//
// JSON form (keys as the field names below):
//   {"name": "Panel", "defaultState": "Idle",
//    "parameters": [{"name": "_Show", "type": "Trigger"}, {"name": "open", "type": "Bool", "defaultBool": false}],
//    "states": [{"name": "Idle", "clip": {"name": "idle", "length": 1, "loop": true, "tracks": [...]}}],
//    "transitions": [{"from": "", "to": "Show", "conditions": [{"mode": "If", "parameter": "_Show"}],
//                     "hasExitTime": false, "exitTime": 1}]}
//   a track: {"path": "Title", "property": "Alpha", "keys": [[0, 0], [0.25, 1]]} with keys of
//   [time, value] or [time, [x, y, z]] / [time, [r, g, b, a]], straight between keys.
#pragma once

#include "platform/animation/AnimationClip.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voralind {

enum class AnimatorParameterType : int32_t { Trigger = 0, Bool = 1 };
enum class AnimatorConditionMode : int32_t { If = 0, IfNot = 1 };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    bool defaultBool = false;
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If; // If: trigger set / bool true; IfNot: bool false
    std::string parameter;
};

struct AnimatorState {
    std::string name;
    AnimationClipPtr clip; // may be null: an empty state of 1 s
    float speed = 1.0f;

    // Seconds one pass takes at speed 1 × this state's speed.
    float Length() const;
};

struct AnimatorTransition {
    std::string from; // "" = from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;           // normalised time of the source state
    bool canTransitionToSelf = false; // any-state transitions only
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;

    // Queries
    int FindState(std::string_view stateName) const; // -1 when missing
    const AnimatorParameter* FindParameter(std::string_view parameterName) const;
    int DefaultStateIndex() const;                   // -1 without states
    // Distinct clips of the states.
    int ClipCount() const;
    // Logs an error for each transition or condition naming something missing; true when clean.
    bool Validate() const;

    // Loading: null (with a logged error) when the text is not a valid description.
    static std::shared_ptr<AnimatorController> FromJson(std::string_view json);
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

} // namespace voralind
