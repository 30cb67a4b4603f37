/*
 * Runs one engine's animation work for each frame and keeps its scale tweens. Of creates the
 * system on first use and hooks Step into the interface before layout; animators and directors
 * join through Register. Step goes through animators, then directors, then tweens, so when two of
 * them write the same property in a frame, the later one wins. The Tweens functions find the right
 * system and forward to it, and of these only ScaleTo may create one.
 */
#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/core/Engine.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace voralind {
namespace {

// Weak, so this static does not keep a system alive; the owning pointer is held by the hook made
// in Install.
std::weak_ptr<AnimationSystem>& Slot()
{
    static std::weak_ptr<AnimationSystem> slot;
    return slot;
}

template <typename T>
void AddUnique(std::vector<Ref<T>>& list, T& item)
{
    for (const Ref<T>& r : list) {
        if (r.Get() == &item) {
            return;
        }
    }
    list.emplace_back(&item);
}

template <typename T>
void RemoveItem(std::vector<Ref<T>>& list, T& item)
{
    // Also drops entries whose object is gone, so the list is tidied on each removal.
    std::erase_if(list, [&item](const Ref<T>& r) { return !r || r.Get() == &item; });
}

} // namespace

// Maps progress to eased progress. Input is clamped to 0..1 and each curve starts at 0 and ends at
// 1, but OutBack and OutElastic go past 1 in between, so a scale briefly overshoots its target.
float EaseValue(Ease ease, float t)
{
    t = Mathf::Clamp01(t);
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::OutBack: {
        const float s = 1.70158f;
        const float u = t - 1.0f;
        // At t = 0.5, u is -0.5 and the result is about 1.088, already beyond the target before it
        // settles back to 1.
        return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::OutElastic: {
        // The ends are returned exactly, since the formula at t = 1 would still give about 1.0005.
        if (t <= 0.0f || t >= 1.0f) {
            return t;
        }
        const float p = 0.3f;
        return std::pow(2.0f, -10.0f * t) * std::sin((t - p / 4.0f) * (2.0f * Mathf::PI) / p) + 1.0f;
    }
    }
    return t;
}

AnimationSystem& AnimationSystem::Of(Engine& engine)
{
    std::shared_ptr<AnimationSystem> system = Slot().lock();
    if (system && &system->_engine == &engine) {
        return *system;
    }
    system = std::make_shared<AnimationSystem>(engine);
    Slot() = system;
    // Install needs the shared pointer so that the hook can own it. The slot is weak, so without
    // the hook the system would be destroyed on return and the reference would dangle.
    system->Install(system);
    return *system;
}

// Returns null instead of creating a system, which suits callers that only want to remove or query
// something.
AnimationSystem* AnimationSystem::Find(const Engine& engine)
{
    std::shared_ptr<AnimationSystem> system = Slot().lock();
    return (system && &system->_engine == &engine) ? system.get() : nullptr;
}

void AnimationSystem::Install(const std::shared_ptr<AnimationSystem>& self)
{
    // Run by the interface just before it lays out; the step owns the system.
    UISystem::Of(_engine).AddBeforeLayout([self](float dt) { self->Step(dt); });
}

void AnimationSystem::Register(Animator& animator) { AddUnique(_animators, animator); }
void AnimationSystem::Unregister(Animator& animator) { RemoveItem(_animators, animator); }
void AnimationSystem::Register(PlayableDirector& director) { AddUnique(_directors, director); }
void AnimationSystem::Unregister(PlayableDirector& director) { RemoveItem(_directors, director); }

void AnimationSystem::Step(float deltaSeconds)
{
    // Copies: animating may activate or deactivate objects, which (un)registers others.
    const std::vector<Ref<Animator>> animators = _animators;
    for (const Ref<Animator>& ref : animators) {
        Animator* a = ref.Get();
        // An earlier animator in this pass may have disabled or destroyed this one, so each entry
        // is checked again just before its step.
        if (a && a->IsActiveAndEnabled() && !a->IsDestroyPending()) {
            a->Step(deltaSeconds);
        }
    }
    // Copied after the animators have run, so a director enabled by one of them steps in this same
    // frame, while an animator enabled during the first loop waits for the next.
    const std::vector<Ref<PlayableDirector>> directors = _directors;
    for (const Ref<PlayableDirector>& ref : directors) {
        PlayableDirector* d = ref.Get();
        if (d && d->IsActiveAndEnabled() && !d->IsDestroyPending()) {
            d->Step(deltaSeconds);
        }
    }
    StepTweens(deltaSeconds);
    std::erase_if(_animators, [](const Ref<Animator>& r) { return !r; });
    std::erase_if(_directors, [](const Ref<PlayableDirector>& r) { return !r; });
}

TweenHandle AnimationSystem::AddScaleTween(Transform& target, Vector3 endScale, float durationSeconds, Ease ease,
                                           std::function<void()> onComplete)
{
    ScaleTween t;
    // Ids count up and are not reused, so a handle to a finished tween cannot match a later one.
    t.id = ++_lastTweenId;
    t.target = &target.GameObject();
    // The start scale is taken now, not at the first step. Tweens already running on the target
    // are left alone; while both run, the one added last wins each frame.
    t.from = target.LocalScale();
    t.to = endScale;
    t.duration = std::max(durationSeconds, 0.0f);
    t.ease = ease;
    t.onComplete = std::move(onComplete);
    _tweens.push_back(std::move(t));
    return {_lastTweenId};
}

bool AnimationSystem::IsTweenActive(TweenHandle tween) const
{
    return std::any_of(_tweens.begin(), _tweens.end(), [&](const ScaleTween& t) { return t.id == tween.id && !t.dead; });
}

void AnimationSystem::KillTween(TweenHandle tween, bool complete)
{
    for (ScaleTween& t : _tweens) {
        if (t.id == tween.id && !t.dead) {
            t.dead = true;
            if (complete) {
                if (SceneObject* o = t.target.Get()) {
                    o->GetTransform().SetLocalScale(t.to);
                }
                if (t.onComplete) {
                    // The callback may add or kill tweens and so move the list's storage. It
                    // therefore runs from a copy, and the loop breaks without touching t again.
                    // The dead mark set beforehand keeps a nested kill of the same handle from
                    // completing it twice.
                    const auto callback = t.onComplete;
                    callback();
                }
            }
            break;
        }
    }
    std::erase_if(_tweens, [](const ScaleTween& t) { return t.dead; });
}

// Stops the target's tweens where they are: the scale keeps its present value and no completion
// runs.
int AnimationSystem::KillTweensOf(const Transform& target)
{
    int count = 0;
    for (ScaleTween& t : _tweens) {
        if (!t.dead && t.target.Get() == &target.GameObject()) {
            t.dead = true;
            ++count;
        }
    }
    std::erase_if(_tweens, [](const ScaleTween& t) { return t.dead; });
    return count;
}

void AnimationSystem::StepTweens(float deltaSeconds)
{
    std::vector<std::function<void()>> completed;
    const size_t count = _tweens.size(); // tweens made by completions start next frame
    for (size_t i = 0; i < count; ++i) {
        ScaleTween& t = _tweens[i];
        SceneObject* o = t.target.Get();
        if (t.dead || !o) {
            // A tween whose target is gone ends without calling its completion.
            t.dead = true;
            continue;
        }
        t.elapsed += deltaSeconds;
        // With 0.1 s elapsed of 0.5, p is 0.2; OutQuad turns that into 0.36, so a scale from 1 to
        // 2 stands at 1.36. A zero duration finishes on its first pass.
        const float p = t.duration > 0.0f ? Mathf::Clamp01(t.elapsed / t.duration) : 1.0f;
        const float e = EaseValue(t.ease, p);
        o->GetTransform().SetLocalScale(t.from + (t.to - t.from) * e);
        if (p >= 1.0f) {
            // Writes the end value itself, as the interpolation above can be off by a rounding
            // error.
            o->GetTransform().SetLocalScale(t.to);
            t.dead = true;
            if (t.onComplete) {
                completed.push_back(t.onComplete);
            }
        }
    }
    std::erase_if(_tweens, [](const ScaleTween& t) { return t.dead; });
    // Completions run after the pass: they may start new tweens.
    for (const auto& callback : completed) {
        callback();
    }
}

namespace Tweens {

TweenHandle ScaleTo(Transform& target, Vector3 endScale, float durationSeconds, Ease ease,
                    std::function<void()> onComplete)
{
    return AnimationSystem::Of(target.GameObject().GetEngine())
        .AddScaleTween(target, endScale, durationSeconds, ease, std::move(onComplete));
}

bool IsActive(TweenHandle tween)
{
    // A handle carries no engine, so the tween is looked up in the current one; without an engine
    // or a system it counts as inactive.
    Engine* engine = Engine::Current();
    AnimationSystem* system = engine ? AnimationSystem::Find(*engine) : nullptr;
    return system && system->IsTweenActive(tween);
}

void Kill(TweenHandle tween, bool complete)
{
    Engine* engine = Engine::Current();
    if (AnimationSystem* system = engine ? AnimationSystem::Find(*engine) : nullptr) {
        system->KillTween(tween, complete);
    }
}

int KillAll(Transform& target)
{
    AnimationSystem* system = AnimationSystem::Find(target.GameObject().GetEngine());
    return system ? system->KillTweensOf(target) : 0;
}

} // namespace Tweens
} // namespace voralind
