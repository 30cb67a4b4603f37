/*
 * Moves the game to another scene behind a fade. Every way out ends in FadeToLevel, which raises
 * _fading, switches the button off and starts the Fade routine, and Fade loads the scene number
 * kept in _levelToLoad. Nothing here lowers _fading again, so one instance makes one change.
 * GoHome settles the order first and then takes the same path to scene 0.
 */
#include "ui/LevelChangerScript.h"

#include "data/CraftingObjectSO.h"
#include "platform/Sdk.h"
#include "progress/MegaGameData.h"
#include "progress/OrderBooking.h"
#include "services/AnalyticsEvents.h"

namespace voralind {
namespace {

std::string PlateName()
{
    const std::shared_ptr<CraftingPlateInfo>& plate = MegaGameData::PlateInfo();
    return plate && plate->CraftingObjectSo ? plate->CraftingObjectSo->AssetName() : "";
}

} // namespace

void LevelChangerScript::Awake()
{
    Transform& self = GetTransform();
    for (int i = 0; i < self.ChildCount(); ++i) {
        if (self.GetChild(i)->GameObject().Name() == CanvasChildName) {
            self.GetChild(i)->GameObject().SetActive(true);
        }
    }
}

void LevelChangerScript::FadeToLevel(int levelToLoad)
{
    if (_fading) {
        return;
    }
    _fading = true;
    _levelToLoad = levelToLoad;
    if (levelToLoad == 0) {
        SendScoreEvent();
    }
    if (Selectable* button = _button.Get()) {
        button->SetInteractable(false);
    }
    if (Animator* fade = _fadeAnimator.Get()) {
        fade->ResetTrigger(FadeTrigger);
        fade->SetTrigger(FadeTrigger);
    }
    StartRoutine(Fade());
}

void LevelChangerScript::GoHome()
{
    // Without this check a second tap during the fade would hand the order in and report the quit
    // again.
    if (_fading) {
        return;
    }
    if (_requestInterstitial) {
        _requestInterstitial();
    } else {
        Log::Message("ads", "No interstitial adverts: none is made ready");
    }
    if (const std::shared_ptr<CraftingPlateInfo>& plate = MegaGameData::PlateInfo()) {
        OrderBooking::Return(*plate);
    }
    MegaGameData::SetCurrentCharacterIndex(-1);
    try {
        AnalyticsEvents::LogLevelQuitEvent(PlateName());
    } catch (const AnalyticsError& e) {
        Log::Warning("analytics", Concat("The level-quit event call failed: ", e.what()));
    }
    FadeToLevel(0);
}

Routine LevelChangerScript::Fade()
{
    // The frame lets the animator act on the trigger first; the state before the fade may already
    // report a normalizedTime of 1, which would end the wait at once.
    co_await NextFrame();
    Animator* fade = _fadeAnimator.Get();
    // A fade of 0.5 s gives a limit of 1.5 s. Without an animator the loop below ends on its first
    // pass.
    const float limit = (fade ? fade->GetCurrentAnimatorStateInfo(0).length : 0.0f) + ExtraWaitSeconds;
    float waited = 0.0f;
    while (true) {
        // Looked up again after each wait, since the animator can go away while the routine is
        // suspended.
        fade = _fadeAnimator.Get();
        if (!fade || fade->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f) {
            break;
        }
        if (waited >= limit) {
            Log::Warning("ui", "The fade did not finish; loading the scene anyway");
            break;
        }
        co_await NextFrame();
        waited += Time::DeltaTime();
    }
    SceneManager::LoadScene(_levelToLoad);
}

void LevelChangerScript::SendScoreEvent() const
{
    // Only a finished order has a score: one left early still holds its starting 3 stars.
    const std::shared_ptr<CraftingPlateInfo>& plate = MegaGameData::PlateInfo();
    if (!plate || !plate->PlateIsCompleted()) {
        return;
    }
    try {
        if (plate->Stars == 3) {
            AnalyticsEvents::LogHighScoreAchivedEvent(PlateName(), float(plate->Stars));
        } else if (plate->Stars == 1) {
            AnalyticsEvents::LogMinimumScoreAchivedEvent(PlateName(), float(plate->Stars));
        }
    } catch (const AnalyticsError& e) {
        Log::Warning("analytics", Concat("The score event call failed: ", e.what()));
    }
}

} // namespace voralind
