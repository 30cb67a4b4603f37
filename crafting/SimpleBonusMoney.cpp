/*
 * Keeps a label's text in step with its amount and lets its pop animation be triggered a single
 * time.
 */
#include "crafting/SimpleBonusMoney.h"

#include "platform/Animation.h"
#include "platform/UI.h"

#include <string>

namespace voralind {

void SimpleBonusMoney::SetBonusMoney(int32_t money)
{
    bonusMoney = money;
    RefreshText();
}

void SimpleBonusMoney::ShowAnim()
{
    if (_lockShowAnim) {
        return;
    }
    // Locked even without an animator, so HasShownAnim still reports true.
    _lockShowAnim = true;
    if (Animator* animator = anim.Get()) {
        animator->SetTrigger(SHOW_TRIGGER);
    }
}

void SimpleBonusMoney::RefreshText()
{
    if (Text* text = moneyText.Get()) {
        text->SetText(std::to_string(bonusMoney));
    }
}

} // namespace voralind
