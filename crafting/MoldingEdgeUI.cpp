/*
 * Swaps a card and two button groups between an open and a closed state; OnShow and OnHide are
 * mirror images built on one helper that skips missing objects.
 */
#include "crafting/MoldingEdgeUI.h"

#include "platform/Core.h"

namespace voralind {

void MoldingEdgeUI::OnShow()
{
    if (SceneObject* panel = edgesPanel.Get()) {
        panel->SetActive(true);
    }
    // The order matters for an object in both lists: the second call wins, so it ends up active
    // here and inactive after OnHide.
    SetAllActive(hideButtons, false);
    SetAllActive(showButtons, true);
}

void MoldingEdgeUI::OnHide()
{
    if (SceneObject* panel = edgesPanel.Get()) {
        panel->SetActive(false);
    }
    SetAllActive(hideButtons, true);
    SetAllActive(showButtons, false);
}

void MoldingEdgeUI::SetHideButtons(std::vector<SceneObject*> buttons)
{
    hideButtons.assign(buttons.begin(), buttons.end());
}

void MoldingEdgeUI::SetShowButtons(std::vector<SceneObject*> buttons)
{
    showButtons.assign(buttons.begin(), buttons.end());
}

void MoldingEdgeUI::SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active)
{
    for (const Ref<SceneObject>& object : objects) {
        if (SceneObject* o = object.Get()) {
            o->SetActive(active);
        }
    }
}

} // namespace voralind
