// SimpleProgressBarUI: a stage's progress bar with two coin bonuses, paid the first time
// the target fill reaches 0.7 and 1 (5 and 10 unless set otherwise). Every fill target
// set starts a short routine that eases the bar and its marker towards it; the bonus
// checks of its first pass run inside the set, so a bonus is paid in the frame its
// threshold is first crossed. Paid bonuses stay paid for the bar's lifetime.
#pragma once

#include "crafting/SimpleBonusMoney.h"
#include "platform/Animation.h"
#include "platform/Core.h"
#include "platform/UI.h"

#include <cstdint>
#include <string_view>

namespace voralind {

class SimpleProgressBarUI : public Component {
public:
    static constexpr std::string_view SHOW_TRIGGER = "_Show";
    static constexpr std::string_view HIDE_TRIGGER = "_Hide";
    static constexpr float FirstBonusFill = 0.7f;
    static constexpr float FillSeconds = 0.5f; // counted in fixed steps of FillStepSeconds
    static constexpr float FillStepSeconds = 0.01f;

    // Shows the bar empty ("_Show"); paid bonuses are kept.
    void Show();
    void Hide();
    // The target fill. Setting it while the bar's object is inactive does nothing.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float value);
    // Money this bar has paid out so far.
    int32_t ReceivedBonusMoney() const { return receivedBonusMoney; }
    // The amounts of the first (0.7) and the second (full) bonus.
    void SetBonusMoney(int32_t bonus_1, int32_t bonus_2);
    bool IsFirstBonusPaid() const { return activeBonus_1; }
    bool IsSecondBonusPaid() const { return activeBonus_2; }

    // Authored
    void SetFillImage(Image* image) { _fillImage = image; }
    Image* FillImage() const { return _fillImage.Get(); }
    void SetAnimator(Animator* controller) { animator = controller; }
    void SetMarker(RectTransform* marker) { circleRectTransf = marker; }
    void SetMask(RectTransform* mask) { Mask = mask; }
    void SetBonusLabels(SimpleBonusMoney* first, SimpleBonusMoney* second);
    SimpleBonusMoney* FirstBonus() const { return bonusMoney_1.Get(); }
    SimpleBonusMoney* SecondBonus() const { return bonusMoney_2.Get(); }

protected:
    void Start() override { SetBonusMoney(5, 10); }

private:
    Routine FillRoutine();
    void PayBonuses();
    void Pay(SimpleBonusMoney* bonus);

    Ref<Image> _fillImage;
    float _fillAmount = 0.0f;
    Ref<Animator> animator;
    Ref<RectTransform> circleRectTransf;
    Ref<RectTransform> Mask;
    Ref<SimpleBonusMoney> bonusMoney_1;
    Ref<SimpleBonusMoney> bonusMoney_2;
    bool activeBonus_1 = false;
    bool activeBonus_2 = false;
    int32_t receivedBonusMoney = 0;
};

} // namespace voralind
