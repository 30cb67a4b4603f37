/*
 * Runs the entry and exit of the baking stage. Enter keeps the params pointer that NextState later
 * uses to settle the stars, so without an earlier Enter no score is written. Both find the stove
 * through Stove(), and a scene object that is not set just skips its own step.
 */
#include "crafting/BakeState.h"

#include "crafting/CraftAnalytics.h"
#include "crafting/CraftRules.h"
#include "platform/Animation.h"
#include "platform/Core.h"
#include "services/SoundManager.h"

#include <cmath>

namespace voralind {

BakeState::BakeState()
{
    _cameraPositionEnum = GameStateEnum::BAKE;
    _inGamePanelType = InGamePanelType::Bake;
}

// Looks the component up on every call; null when no door is set or the door has no StoveDoor.
StoveDoor* BakeState::Stove() const
{
    SceneObject* door = stoveDoor.Get();
    return door ? door->GetComponent<StoveDoor>() : nullptr;
}

void BakeState::Enter(GameStateParams* params)
{
    if (SceneObject* photo = polaroid.Get()) {
        photo->SetActive(false);
    }
    MoveCamera();
    ShowUI();
    _params = params;
    if (StoveDoor* stove = Stove()) {
        stove->Initialize();
    } else {
        Log::Error("crafting", "The baking stage has no stove; the plate cannot be baked");
    }
    if (SceneObject* timeline = GoToStoveTimeline.Get()) {
        timeline->SetActive(true);
        if (auto* director = timeline->GetComponent<PlayableDirector>()) {
            director->Play();
        }
    }
}

GameState* BakeState::NextState()
{
    if (ParticleController* effects = _particleController.Get()) {
        effects->PlayRandomParticle();
    }
    CraftAnalytics::LogStageComplete("Baking");
    if (SceneObject* timeline = GoToStoveTimeline.Get()) {
        timeline->SetActive(false);
        if (auto* director = timeline->GetComponent<PlayableDirector>()) {
            director->Stop();
        }
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopLooping();
        sound->PlaySoundOnce(EnumSounds::Stars, 1.0f);
    }
    const StoveDoor* stove = Stove();
    // A missing stove counts as 1 star, so the exit still settles a score.
    const float stoveStars = stove ? stove->Stars() : 1.0f;
    if (_params) {
        // lround takes halves away from zero, so 2.5 stove stars go in as 3.
        stars = CraftRules::StarsAfterBaking(_params->Stars(), int32_t(std::lround(stoveStars)));
        _params->SetStars(stars);
    }
    return _nextState.Get();
}

} // namespace voralind
