// StoreCanvasController: the store's main canvas, one panel shown at a time (the main
// menu; the shop and interior panels join it later). BaseStorePanel is the base of its
// panels.
#pragma once

#include "platform/Core.h"
#include "ui/CanvasController.h"
#include "ui/StorePanelType.h"

#include <vector>

namespace voralind {

class StoreCanvasController;

class BaseStorePanel : public BaseCanvasPanel<StorePanelType> {
public:
    voralind::CanvasController<StorePanelType>* CanvasController() override;
    void SetCanvasController(StoreCanvasController* controller);

private:
    Ref<StoreCanvasController> _controller;
};

class StoreCanvasController : public CanvasController<StorePanelType> {
public:
    std::vector<BaseCanvasPanel<StorePanelType>*> Panels() const override;
    void AddPanel(BaseStorePanel* panel);
    // True when a panel of that type is on the canvas.
    bool HasPanel(StorePanelType type) const;

private:
    std::vector<Ref<BaseStorePanel>> _panels; // authored order
};

} // namespace voralind
