/*
 * Passes clicks to the listeners while the button is active, enabled and interactable.
 */
#include "platform/ui/Button.h"

namespace voralind {

void Button::OnPointerClick(PointerEventData&)
{
    if (IsActiveAndEnabled() && IsInteractable()) {
        OnClick.Invoke();
    }
}

} // namespace voralind
