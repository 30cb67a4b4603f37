// LevelChangerScript: leaves a scene through a fade. FadeToLevel sets "fade_out" on the
// fade overlay's state machine, waits a frame and then for the fade to play out, and
// loads the scene. The wait is bounded (the fade's length and a second), so a fade that
// never plays still loads, with a warning. Coming back to the store with a finished
// order of 3 or 1 stars reports a high or a minimum score; an order left early reports
// neither.
//
// GoHome is the workshop's way out before the finish: it hands the order in, asks for a
// new customer, reports the quit and fades to the store. An interstitial advert hook
// (the advert service plugs in) is asked to get one ready on the way.
#pragma once

#include "platform/Animation.h"
#include "platform/Core.h"
#include "platform/UI.h"

#include <functional>

namespace voralind {

class LevelChangerScript : public Component {
public:
    static constexpr const char* FadeTrigger = "fade_out";
    static constexpr const char* CanvasChildName = "Canvas";
    static constexpr float ExtraWaitSeconds = 1.0f;

    // Fades out and loads levelToLoad (once; later calls do nothing).
    void FadeToLevel(int levelToLoad);
    // Leaves the workshop for the store before the order is finished.
    void GoHome();
    // The store's start of a craft: always the workshop.
    void OnStartLevel() { FadeToLevel(1); }
    bool IsFading() const { return _fading; }
    int LevelToLoad() const { return _levelToLoad; }

    // Authored
    void SetFadeAnimator(Animator* animator) { _fadeAnimator = animator; }
    // The button that started the change; made non-interactable.
    void SetButton(Selectable* button) { _button = button; }
    // Gets an interstitial advert ready when none is; absent: said once in the log.
    void SetInterstitialHook(std::function<void()> hook) { _requestInterstitial = std::move(hook); }

protected:
    void Awake() override;

private:
    Routine Fade();
    void SendScoreEvent() const;

    Ref<Animator> _fadeAnimator;
    Ref<Selectable> _button;
    std::function<void()> _requestInterstitial;
    int _levelToLoad = 1;
    bool _fading = false;
};

} // namespace voralind
