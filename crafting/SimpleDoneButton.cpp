/*
 * Triggers a button's show and hide animations, skipping whichever part is missing.
 */
#include "crafting/SimpleDoneButton.h"

#include "platform/Animation.h"
#include "platform/UI.h"

namespace voralind {

void SimpleDoneButton::Show()
{
    if (Animator* animator = animDoneButton.Get()) {
        animator->SetTrigger(SHOW_TRIGGER);
    }
}

void SimpleDoneButton::Hide()
{
    // Input goes off before the hide animation starts, so presses during it do nothing.
    if (Button* button = _button.Get()) {
        button->SetInteractable(false);
    }
    if (Animator* animator = animDoneButton.Get()) {
        animator->SetTrigger(HIDE_TRIGGER);
    }
}

} // namespace voralind
