// BaseInGamePanel: a workshop stage panel. It finds its InGameCanvasController among its
// parents when it is created, and shows and hides its progress bar (if it has one)
// together with itself.
#pragma once

#include "crafting/SimpleProgressBarUI.h"
#include "platform/Core.h"
#include "ui/BaseCanvasPanel.h"
#include "ui/InGamePanelType.h"

namespace voralind {

class InGameCanvasController;

class BaseInGamePanel : public BaseCanvasPanel<InGamePanelType> {
public:
    voralind::CanvasController<InGamePanelType>* CanvasController() override;
    // The controller found among the parents; null before the panel was first active.
    InGameCanvasController* InGameCanvas() const { return _inGameCanvas.Get(); }

    // The stage's bar; may be null.
    SimpleProgressBarUI* ProgressBar() const { return progressBar.Get(); }
    void SetProgressBar(SimpleProgressBarUI* bar) { progressBar = bar; }

    // The panel's own show and hide, then the bar's.
    void Show() override;
    void Hide(AfterHide afterHide) override;

protected:
    void AfterCreated() override;

private:
    Ref<InGameCanvasController> _inGameCanvas;
    Ref<SimpleProgressBarUI> progressBar;
};

} // namespace voralind
