// TracingStagePanel: what the cutting and the painting panel share. The done button
// appears 3 s after the panel is shown and ends the stage; the undo buttons swap once
// the advert-paid undo has been used.
#pragma once

#include "crafting/BaseInGamePanel.h"
#include "crafting/SimpleDoneButton.h"
#include "platform/Core.h"

#include <string>

namespace voralind {

class TracingStagePanel : public BaseInGamePanel {
public:
    static constexpr float DoneButtonDelaySeconds = 3.0f;

    void Show() override;
    void Hide(AfterHide afterHide) override;
    // The done button: ends the stage, then reports the click.
    void NextState();
    // The undo that needs an advert gives way to the one without.
    void SwitchUndoButtons();

    // The stage name the done click is reported under ("Cutting", "Painting").
    virtual std::string StateName() const = 0;

    // Authored
    SimpleDoneButton* DoneButton() const { return button.Get(); }
    void SetDoneButton(SimpleDoneButton* doneButton) { button = doneButton; }
    void SetUndoButtons(SceneObject* withAds, SceneObject* withoutAds);

private:
    Routine ShowDoneButtonLater();

    Ref<SimpleDoneButton> button;
    Ref<SceneObject> _undoButtonWithAds;
    Ref<SceneObject> _undoButtonWithoutAds;
};

} // namespace voralind
