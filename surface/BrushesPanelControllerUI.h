// BrushesPanelControllerUI: switches the painting screen between its brushes, colours
// and stamps panels, and shows itself over the rest of the screen.
#pragma once

#include "platform/Core.h"
#include "platform/UI.h"

#include <vector>

namespace voralind {

class BrushesPanelControllerUI : public Component {
public:
    void OnShowBrushes(); // brushes shown; colours and stamps hidden
    void OnShowColors();  // colours shown; stamps and brushes hidden
    void OnShowStamps();  // stamps shown; colours and brushes hidden
    void OnShowPanel();   // itself shown; hideElem hidden, hideElemCanvasGroup faded out
    void OnHidePanel();   // itself hidden; hideElem shown, hideElemCanvasGroup opaque

    Ref<SceneObject> brushesPanel, colorsPanel, stampsPanel; // authored
    std::vector<Ref<SceneObject>> hideElem;
    std::vector<Ref<CanvasGroup>> hideElemCanvasGroup;

private:
    void ShowOnly(SceneObject* shown);
};

} // namespace voralind
