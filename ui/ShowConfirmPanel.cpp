/*
 * Shows or hides the component's own object, holding no state itself.
 */
#include "ui/ShowConfirmPanel.h"

#include "platform/Core.h"

namespace voralind {

void ShowConfirmPanel::OnShow() { GameObject().SetActive(true); }

void ShowConfirmPanel::OnHide() { GameObject().SetActive(false); }

} // namespace voralind
