// Animator: runs an animation state machine (AnimatorController) on its object. Each
// frame, in the animation phase, it advances the current state's time, takes at most one
// transition whose conditions hold (any-state transitions first, then the state's own, in
// the order described; a transition uses up the triggers it tests), and applies the
// current state's clip at its time to the object and its children.
//
// Timing: a trigger set during a frame is seen in that frame's animation phase, so a
// routine that sets one and waits any time at all reads the new state afterwards.
// Enabling the animator (or activating its object) starts it anew from the default
// state with default parameters, unless KeepStateOnDisable is set; a disabled animator
// does not advance.
#pragma once

#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace voralind {

// The state playing on a layer, as read by game code.
struct AnimatorStateInfo {
    std::string name;
    float length = 0.0f;         // seconds of one pass (the state's speed included)
    float normalizedTime = 0.0f; // passes played: 0 at entry, 1 after one length, growing on
    float speed = 1.0f;
    bool loop = false;
    bool IsName(std::string_view stateName) const { return name == stateName; }
};

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(AnimatorControllerPtr controller) : _controller(std::move(controller)) {}

    // The machine
    const AnimatorControllerPtr& Controller() const { return _controller; }
    // Assigning restarts the machine from its default state.
    void SetController(AnimatorControllerPtr controller);
    // Distinct clips of the controller (0 without one).
    int ClipCount() const { return _controller ? _controller->ClipCount() : 0; }

    // Parameters (an unknown name logs a warning and changes nothing)
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    // States
    // Switches to the state at once, at normalizedTime of it; logs a warning when missing.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
    // Only layer 0 exists; other layers read as the default (empty) info.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // Back to the default state with default parameters.
    void Rebind();

    // Playback
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    bool KeepStateOnDisable() const { return _keepStateOnDisable; }
    void SetKeepStateOnDisable(bool keep) { _keepStateOnDisable = keep; }

    // Advances by deltaSeconds (the animation phase calls this every frame).
    void Step(float deltaSeconds);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Animator>(*this); }
    Animator(const Animator&) = default;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ResetParameters();
    void Enter(int state, float time);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void TakeTransition(const AnimatorTransition& t);
    float CurrentLength() const;

    AnimatorControllerPtr _controller;
    std::map<std::string, bool, std::less<>> _bools;
    std::map<std::string, bool, std::less<>> _triggers;
    int _state = -1;
    float _time = 0.0f; // seconds in the current state
    float _speed = 1.0f;
    bool _keepStateOnDisable = false;
    bool _initialised = false;
};

} // namespace voralind
