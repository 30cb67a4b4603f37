/*
 * Holds the workshop's panels in the order given and finds them by type.
 */
#include "crafting/InGameCanvasController.h"

#include "crafting/BaseInGamePanel.h"

namespace voralind {

std::vector<BaseCanvasPanel<InGamePanelType>*> InGameCanvasController::Panels() const
{
    std::vector<BaseCanvasPanel<InGamePanelType>*> panels;
    panels.reserve(_panels.size());
    // Null entries are passed on as null, so positions match those in _panels and callers must
    // check each pointer.
    for (const Ref<BaseInGamePanel>& panel : _panels) {
        panels.push_back(panel.Get());
    }
    return panels;
}

void InGameCanvasController::SetPanels(std::vector<BaseInGamePanel*> panels)
{
    _panels.clear();
    for (BaseInGamePanel* panel : panels) {
        _panels.emplace_back(panel);
    }
}

void InGameCanvasController::AddPanel(BaseInGamePanel* panel) { _panels.emplace_back(panel); }

BaseInGamePanel* InGameCanvasController::FindPanel(InGamePanelType type) const
{
    for (const Ref<BaseInGamePanel>& panel : _panels) {
        // The null check skips empty entries; if two panels share a type, the one added first
        // wins.
        if (panel && panel->PanelType() == type) {
            return panel.Get();
        }
    }
    return nullptr;
}

void InGameCanvasController::Start()
{
    if (StartPanelType() != InGamePanelType::None) {
        CanvasController::Start();
    }
}

} // namespace voralind
