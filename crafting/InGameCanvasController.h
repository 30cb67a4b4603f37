// InGameCanvasController: the workshop's stage panels, one shown at a time. The stages
// switch them on entry (GameState::ShowUI); the first stage's request shows its panel at
// once.
#pragma once

#include "platform/Core.h"
#include "ui/CanvasController.h"
#include "ui/InGamePanelType.h"

#include <vector>

namespace voralind {

class BaseInGamePanel;

class InGameCanvasController : public CanvasController<InGamePanelType> {
public:
    std::vector<BaseCanvasPanel<InGamePanelType>*> Panels() const override;
    void SetPanels(std::vector<BaseInGamePanel*> panels);
    void AddPanel(BaseInGamePanel* panel);
    // The panel of that type, or null.
    BaseInGamePanel* FindPanel(InGamePanelType type) const;

protected:
    // With the start panel None nothing is shown at start: the first stage asks for its own.
    void Start() override;

private:
    std::vector<Ref<BaseInGamePanel>> _panels; // authored order
};

} // namespace voralind
