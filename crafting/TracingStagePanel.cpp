/*
 * Adds a delayed done button to the base panel's showing and hiding, and ends the stage when that
 * button is used. The button and both undo objects are optional, and each is checked before use.
 */
#include "crafting/TracingStagePanel.h"

#include "crafting/GameManager.h"
#include "crafting/SimpleDoneButton.h"
#include "platform/Core.h"
#include "platform/Sdk.h"
#include "services/AnalyticsEvents.h"

namespace voralind {

void TracingStagePanel::Show()
{
    BaseInGamePanel::Show();
    StartRoutine(ShowDoneButtonLater());
}

void TracingStagePanel::Hide(AfterHide afterHide)
{
    BaseInGamePanel::Hide(std::move(afterHide));
    if (SimpleDoneButton* done = button.Get()) {
        done->Hide();
    }
}

Routine TracingStagePanel::ShowDoneButtonLater()
{
    co_await WaitSeconds(DoneButtonDelaySeconds);
    // Fetched after the wait, not before it, since the button may have gone in those three
    // seconds.
    if (SimpleDoneButton* done = button.Get()) {
        done->Show();
    }
}

void TracingStagePanel::NextState()
{
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        return;
    }
    manager->Next();
    const GameStateParams* params = manager->Params();
    try {
        // The game has already moved on here, but StateName() belongs to this panel and so still
        // names the stage that was ended. An AnalyticsError is only logged, so failed reporting
        // does not disturb the craft; without parameters the plate name is empty.
        AnalyticsEvents::LogDoneClicked(params ? params->PlateName() : std::string(), StateName());
    } catch (const AnalyticsError& e) {
        Log::Warning("analytics", Concat("The event call LogDoneClicked failed: ", e.what()));
    }
}

void TracingStagePanel::SwitchUndoButtons()
{
    if (SceneObject* withAds = _undoButtonWithAds.Get()) {
        withAds->SetActive(false);
    }
    if (SceneObject* withoutAds = _undoButtonWithoutAds.Get()) {
        withoutAds->SetActive(true);
    }
}

void TracingStagePanel::SetUndoButtons(SceneObject* withAds, SceneObject* withoutAds)
{
    _undoButtonWithAds = withAds;
    _undoButtonWithoutAds = withoutAds;
}

} // namespace voralind
