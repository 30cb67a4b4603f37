/*
 * Keeps the store panels in the order added and links each one back to its canvas. Lookups go
 * through Panels(), which rebuilds the list on each call and leaves out references that have
 * become null.
 */
#include "ui/StoreCanvasController.h"

namespace voralind {

voralind::CanvasController<StorePanelType>* BaseStorePanel::CanvasController() { return _controller.Get(); }

void BaseStorePanel::SetCanvasController(StoreCanvasController* controller) { _controller = controller; }

std::vector<BaseCanvasPanel<StorePanelType>*> StoreCanvasController::Panels() const
{
    std::vector<BaseCanvasPanel<StorePanelType>*> panels;
    for (const Ref<BaseStorePanel>& panel : _panels) {
        if (BaseStorePanel* p = panel.Get()) {
            panels.push_back(p);
        }
    }
    return panels;
}

// The panel must not be null, as it is dereferenced here; adding it twice lists it twice.
void StoreCanvasController::AddPanel(BaseStorePanel* panel)
{
    _panels.emplace_back(panel);
    panel->SetCanvasController(this);
}

bool StoreCanvasController::HasPanel(StorePanelType type) const
{
    for (BaseCanvasPanel<StorePanelType>* panel : Panels()) {
        if (panel->PanelType() == type) {
            return true;
        }
    }
    return false;
}

} // namespace voralind
