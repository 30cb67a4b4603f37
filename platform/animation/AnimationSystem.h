// AnimationSystem: the animation phase of one engine (step 6 of the frame): advances the
// enabled animators, then the playing timelines, then the tweens, by the frame's game
// time. It runs inside the interface's animation-phase step, before layout, so that what
// it moves is drawn in the same frame. Made on first use; lives as long as the engine.
#pragma once

#include "platform/animation/Tween.h"
#include "platform/core/Object.h"

#include <functional>
#include <memory>
#include <vector>

namespace voralind {

class Animator;
class Engine;
class PlayableDirector;
class SceneObject;

class AnimationSystem {
public:
    static AnimationSystem& Of(Engine& engine);
    static AnimationSystem* Find(const Engine& engine);

    explicit AnimationSystem(Engine& engine) : _engine(engine) {}
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;
    Engine& GetEngine() const { return _engine; }

    // Registration (animators and directors do this while enabled)
    void Register(Animator& animator);
    void Unregister(Animator& animator);
    void Register(PlayableDirector& director);
    void Unregister(PlayableDirector& director);

    // Tweens
    TweenHandle AddScaleTween(Transform& target, Vector3 endScale, float durationSeconds, Ease ease,
                              std::function<void()> onComplete);
    bool IsTweenActive(TweenHandle tween) const;
    void KillTween(TweenHandle tween, bool complete);
    int KillTweensOf(const Transform& target);
    int ActiveTweenCount() const { return int(_tweens.size()); }

    // One animation phase (the interface's step runs it).
    void Step(float deltaSeconds);

private:
    struct ScaleTween {
        uint64_t id = 0;
        Ref<SceneObject> target;
        Vector3 from{1.0f};
        Vector3 to{1.0f};
        float duration = 0.0f;
        float elapsed = 0.0f;
        Ease ease = Ease::OutQuad;
        std::function<void()> onComplete;
        bool dead = false;
    };
    void Install(const std::shared_ptr<AnimationSystem>& self);
    void StepTweens(float deltaSeconds);

    Engine& _engine;
    std::vector<Ref<Animator>> _animators;
    std::vector<Ref<PlayableDirector>> _directors;
    std::vector<ScaleTween> _tweens;
    uint64_t _lastTweenId = 0;
};

} // namespace voralind
