/*
 * Plays a controller's states on one object. The controller is only read here; the current state,
 * its time and the parameter values belong to the animator. Rebind puts these back to their
 * defaults, while Step advances the time, takes at most one transition and then samples the
 * playing state's clip onto the object. The animator registers with the AnimationSystem when
 * enabled and leaves it when disabled, and the system calls Step in between.
 */
#include "platform/animation/Animator.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <cmath>

namespace voralind {

void Animator::SetController(AnimatorControllerPtr controller)
{
    _controller = std::move(controller);
    Rebind();
}

// Gives an entry to each declared parameter and no others, which is how the setters tell an
// unknown name from one that is false. A parameter that is not a Bool is kept as a trigger.
void Animator::ResetParameters()
{
    _bools.clear();
    _triggers.clear();
    if (!_controller) {
        return;
    }
    for (const AnimatorParameter& p : _controller->parameters) {
        if (p.type == AnimatorParameterType::Bool) {
            _bools[p.name] = p.defaultBool;
        } else {
            _triggers[p.name] = false;
        }
    }
}

void Animator::Rebind()
{
    ResetParameters();
    _initialised = true;
    // State -1 means that nothing is playing; the length and state queries test for it before
    // indexing the states.
    Enter(_controller ? _controller->DefaultStateIndex() : -1, 0.0f);
}

void Animator::Enter(int state, float time)
{
    _state = state;
    _time = time;
}

void Animator::SetTrigger(std::string_view name)
{
    auto it = _triggers.find(name);
    if (it == _triggers.end()) {
        Log::Warning("animation", Concat("Parameter '", name, "' does not exist"));
        return;
    }
    it->second = true;
}

void Animator::ResetTrigger(std::string_view name)
{
    auto it = _triggers.find(name);
    if (it == _triggers.end()) {
        Log::Warning("animation", Concat("Parameter '", name, "' does not exist"));
        return;
    }
    it->second = false;
}

bool Animator::IsTriggerSet(std::string_view name) const
{
    auto it = _triggers.find(name);
    return it != _triggers.end() && it->second;
}

void Animator::SetBool(std::string_view name, bool value)
{
    auto it = _bools.find(name);
    if (it == _bools.end()) {
        Log::Warning("animation", Concat("Parameter '", name, "' does not exist"));
        return;
    }
    it->second = value;
}

// An unknown name reads as false without the warning that SetBool gives.
bool Animator::GetBool(std::string_view name) const
{
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime)
{
    const int index = _controller ? _controller->FindState(stateName) : -1;
    if (layer != 0 || index < 0) {
        Log::Warning("animation", Concat("Animator.Play: state '", stateName, "' could not be found"));
        return;
    }
    // Without this, the first Step would rebind and throw away the state chosen here.
    if (!_initialised) {
        Rebind();
    }
    // Turns the fraction into seconds: 0.5 in a state 2 s long starts 1 s in. The object's pose
    // changes only at the next Step.
    Enter(index, normalizedTime * _controller->states[size_t(index)].Length());
}

float Animator::CurrentLength() const
{
    if (!_controller || _state < 0) {
        return 0.0f;
    }
    return _controller->states[size_t(_state)].Length();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const
{
    AnimatorStateInfo info;
    if (layer != 0 || !_controller || _state < 0) {
        return info;
    }
    const AnimatorState& s = _controller->states[size_t(_state)];
    info.name = s.name;
    info.length = s.Length();
    // Not wrapped, so 2.5 means halfway through the third round of a loop. A state without length
    // reports 1, as if finished.
    info.normalizedTime = info.length > 0.0f ? _time / info.length : 1.0f;
    info.speed = s.speed;
    info.loop = s.clip && s.clip->loop;
    return info;
}

// All conditions must hold, and the exit time too if there is one. A transition with neither is
// taken at the next Step that considers it.
bool Animator::ConditionsHold(const AnimatorTransition& t) const
{
    for (const AnimatorCondition& c : t.conditions) {
        const bool isTrigger = _triggers.count(c.parameter) > 0;
        // A name declared as neither trigger nor bool reads as false, so it fails an If condition
        // and satisfies the opposite one.
        const bool value = isTrigger ? IsTriggerSet(c.parameter) : GetBool(c.parameter);
        const bool wanted = c.mode == AnimatorConditionMode::If;
        if (value != wanted) {
            return false;
        }
    }
    if (t.hasExitTime) {
        const float length = CurrentLength();
        const float normalized = length > 0.0f ? _time / length : 1.0f;
        // The small tolerance keeps summed frame times that land just short, such as 0.999995 of
        // the state, from delaying an exit at 1 by a whole frame. An exit time of 1.5 waits until
        // halfway through the second round.
        if (normalized + 1e-5f < t.exitTime) {
            return false;
        }
    }
    return true;
}

// Clears only the triggers this transition names; others stay set until a transition uses them or
// ResetTrigger is called. The new state starts at 0, so time past the exit point is not carried
// over.
void Animator::TakeTransition(const AnimatorTransition& t)
{
    for (const AnimatorCondition& c : t.conditions) {
        if (auto it = _triggers.find(c.parameter); it != _triggers.end()) {
            it->second = false; // a transition uses up its triggers
        }
    }
    Enter(_controller->FindState(t.to), 0.0f);
}

void Animator::Step(float deltaSeconds)
{
    if (!_controller || _controller->states.empty()) {
        return;
    }
    if (!_initialised || _state < 0) {
        Rebind();
    }
    const AnimatorState& current = _controller->states[size_t(_state)];
    // Time counts in state-length units: Length() already holds the state's speed.
    _time += deltaSeconds * _speed;

    const AnimatorTransition* chosen = nullptr;
    // The first pass looks at transitions from any state, the second at those leaving the current
    // one. Within a pass the first match in the controller's order wins, so list order is
    // priority.
    for (int pass = 0; pass < 2 && !chosen; ++pass) {
        for (const AnimatorTransition& t : _controller->transitions) {
            const bool fromAny = t.from.empty();
            if ((pass == 0) != fromAny) {
                continue;
            }
            if (!fromAny && t.from != current.name) {
                continue;
            }
            // Otherwise a bool that stays true would restart the state on every frame.
            if (fromAny && t.to == current.name && !t.canTransitionToSelf) {
                continue;
            }
            // A transition to an unknown state is skipped, so TakeTransition always enters a valid
            // index.
            if (_controller->FindState(t.to) >= 0 && ConditionsHold(t)) {
                chosen = &t;
                break;
            }
        }
    }
    if (chosen) {
        TakeTransition(*chosen);
    }
    // Read again after the transition, so the new state's first pose shows in this same frame.
    const AnimatorState& playing = _controller->states[size_t(_state)];
    if (playing.clip) {
        // The clip runs at the state's speed: one clip length per state length.
        playing.clip->Sample(GameObject(), _time * std::fabs(playing.speed));
    }
}

void Animator::OnEnable()
{
    // By default a fresh enable starts over from the default state and parameters; with the keep
    // flag, only an animator that was never initialised does.
    if (!_keepStateOnDisable || !_initialised) {
        Rebind();
    }
    AnimationSystem::Of(GetEngine()).Register(*this);
}

void Animator::OnDisable()
{
    // Uses Find so that disabling does not create a system just to leave it.
    if (AnimationSystem* system = AnimationSystem::Find(GetEngine())) {
        system->Unregister(*this);
    }
}

} // namespace voralind
