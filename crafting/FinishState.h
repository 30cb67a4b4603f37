// FinishState: the last stage of a craft. On entry it saves the finished plate into the
// plate store (FinishPlateSaver), writes the stars (rounded up) and the coins into the
// current order and shows the result stars; then it presents the plate: a move from the
// start pose to the end pose (1 s), the sparkles and a spin about the plate's own axis
// (3 s), and, the spin going on, the fade image coming in (0.3 s, alpha the square of
// the elapsed share). Then it loads the store scene. Each phase tests its time before
// advancing it, so each runs one frame past its length. It moves no camera and shows no
// panel; nothing interrupts it. Its NextState returns none: the craft is over.
#pragma once

#include "crafting/FinishPlateSaver.h"
#include "crafting/GameState.h"
#include "platform/Core.h"
#include "platform/Particles.h"
#include "platform/UI.h"

namespace voralind {

class FinishState : public GameState {
public:
    static constexpr float MoveSeconds = 1.0f;
    static constexpr float SpinSeconds = 3.0f;
    static constexpr float FadeSeconds = 0.3f;

    FinishState();

    void Enter(GameStateParams* params) override;
    GameState* NextState() override { return nullptr; }

    // The fade's alpha at `share` of its time (may run past 1 in its last frame).
    static float FadeAlpha(float share);

    // Queries
    SceneObject* Plate() const { return _plate.Get(); }
    float TotalTime() const { return _totalTime; }
    float PassedTime() const { return _passedTime; }
    bool IsFading() const { return _fading; }

    // Authored
    void SetStartTransform(SceneObject* pose) { _startTransform = pose; }
    void SetEndTransform(SceneObject* pose) { _endTransform = pose; }
    SceneObject* StartTransform() const { return _startTransform.Get(); }
    SceneObject* EndTransform() const { return _endTransform.Get(); }
    void SetFadeImage(Image* image) { _fadeImage = image; }
    Image* FadeImage() const { return _fadeImage.Get(); }
    void SetParticles(ParticleSystem* first, ParticleSystem* second)
    {
        _firstParticle = first;
        _secondParticle = second;
    }
    void SetFinishPlateSaver(FinishPlateSaver* saver) { finishPlateSaver = saver; }
    FinishPlateSaver* PlateSaver() const { return finishPlateSaver.Get(); }
    // The result stars, shown once the order holds the plate's stars (optional).
    void SetResultStars(SceneObject* display) { _resultStars = display; }
    SceneObject* ResultStars() const { return _resultStars.Get(); }

private:
    Routine MovePlate();
    Routine RotatePlate();
    Routine FadeToNextLevel();
    // One frame of the spin: 2 · atan(0.5 · frame time) about the plate's own z axis.
    void SpinOnce();

    Ref<SceneObject> _startTransform;
    Ref<SceneObject> _endTransform;
    Ref<Image> _fadeImage;
    Ref<ParticleSystem> _firstParticle;
    Ref<ParticleSystem> _secondParticle;
    Ref<FinishPlateSaver> finishPlateSaver;
    Ref<SceneObject> _plate;
    Ref<SceneObject> _resultStars;
    float _totalTime = 1.0f;
    float _passedTime = 0.0f;
    bool _fading = false;
};

} // namespace voralind
