/*
 * Ties a stage panel to its canvas controller and passes each show and hide on to the optional
 * progress bar.
 */
#include "crafting/BaseInGamePanel.h"

#include "crafting/InGameCanvasController.h"
#include "crafting/SimpleProgressBarUI.h"

namespace voralind {

void BaseInGamePanel::AfterCreated() { _inGameCanvas = GetComponentInParent<InGameCanvasController>(true); }

voralind::CanvasController<InGamePanelType>* BaseInGamePanel::CanvasController() { return _inGameCanvas.Get(); }

void BaseInGamePanel::Show()
{
    BaseCanvasPanel::Show();
    if (SimpleProgressBarUI* bar = progressBar.Get()) {
        bar->Show();
    }
}

void BaseInGamePanel::Hide(AfterHide afterHide)
{
    // The callback is moved away here and must not be used below; the bar does not wait for it.
    BaseCanvasPanel::Hide(std::move(afterHide));
    if (SimpleProgressBarUI* bar = progressBar.Get()) {
        bar->Hide();
    }
}

} // namespace voralind
