// MoldingEdgeUI: the rim panel's pop-up card and the buttons that open and close it.
// OnShow opens the card (hiding hideButtons, showing showButtons); OnHide closes it.
#pragma once

#include "platform/Core.h"

#include <vector>

namespace voralind {

class MoldingEdgeUI : public Component {
public:
    void OnShow();
    void OnHide();

    // Authored
    void SetEdgesPanel(SceneObject* panel) { edgesPanel = panel; }
    void SetHideButtons(std::vector<SceneObject*> buttons);
    void SetShowButtons(std::vector<SceneObject*> buttons);

private:
    static void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active);

    Ref<SceneObject> edgesPanel;
    std::vector<Ref<SceneObject>> hideButtons;
    std::vector<Ref<SceneObject>> showButtons;
};

} // namespace voralind
