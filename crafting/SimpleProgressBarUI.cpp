#include "crafting/SimpleProgressBarUI.h"

#include "crafting/SimpleBonusMoney.h"
#include "platform/Animation.h"
#include "platform/Core.h"
#include "platform/UI.h"

namespace voralind {

void SimpleProgressBarUI::Show()
{
    if (Image* fill = _fillImage.Get()) {
        fill->SetFillAmount(0.0f);
    }
    if (Animator* controller = animator.Get()) {
        controller->SetTrigger(SHOW_TRIGGER);
    }
}

void SimpleProgressBarUI::Hide()
{
    if (Animator* controller = animator.Get()) {
        controller->SetTrigger(HIDE_TRIGGER);
    }
}

void SimpleProgressBarUI::SetFillAmount(float value)
{
    if (!GameObject().ActiveInHierarchy()) {
        return;
    }
    _fillAmount = value;
    // Every target starts its own routine; they run side by side, each reading the
    // latest target, so the last one set wins.
    StartRoutine(FillRoutine());
}

void SimpleProgressBarUI::SetBonusLabels(SimpleBonusMoney* first, SimpleBonusMoney* second)
{
    bonusMoney_1 = first;
    bonusMoney_2 = second;
}

void SimpleProgressBarUI::SetBonusMoney(int32_t bonus_1, int32_t bonus_2)
{
    if (SimpleBonusMoney* first = bonusMoney_1.Get()) {
        first->SetBonusMoney(bonus_1);
    }
    if (SimpleBonusMoney* second = bonusMoney_2.Get()) {
        second->SetBonusMoney(bonus_2);
    }
}

Routine SimpleProgressBarUI::FillRoutine()
{
    float elapsed = 0.0f;
    do {
        const float t = elapsed / FillSeconds;
        if (Image* fill = _fillImage.Get()) {
            fill->SetFillAmount(Mathf::Lerp(fill->FillAmount(), _fillAmount, t));
        }
        if (RectTransform* marker = circleRectTransf.Get()) {
            const float length = Mask ? Mask->Size().x : 0.0f;
            const Vector2 goal{length * _fillAmount, 0.0f};
            const Vector2 from = marker->AnchoredPosition();
            marker->SetAnchoredPosition(from + (goal - from) * Mathf::Clamp01(t));
        }
        elapsed += FillStepSeconds;
        PayBonuses();
        co_await WaitSeconds(FillStepSeconds);
    } while (elapsed < FillSeconds);
}

void SimpleProgressBarUI::PayBonuses()
{
    // The full bar's bonus first: a jump straight to full pays it before the first one.
    if (!activeBonus_2 && _fillAmount >= 1.0f) {
        activeBonus_2 = true;
        Pay(bonusMoney_2.Get());
    }
    if (!activeBonus_1 && _fillAmount >= FirstBonusFill) {
        activeBonus_1 = true;
        Pay(bonusMoney_1.Get());
    }
}

void SimpleProgressBarUI::Pay(SimpleBonusMoney* bonus)
{
    if (!bonus) {
        return; // a bar authored without its label pays nothing for it
    }
    bonus->ShowAnim();
    receivedBonusMoney += bonus->BonusMoney();
}

} // namespace voralind
