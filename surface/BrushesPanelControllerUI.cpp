/*
 * Shows one of three panels by comparing each with the one asked for, and in two mirrored handlers
 * swaps its own object with the rest of the screen.
 */
#include "surface/BrushesPanelControllerUI.h"

namespace voralind {

// A null argument matches no live panel, so an unset reference hides all three.
void BrushesPanelControllerUI::ShowOnly(SceneObject* shown)
{
    for (const Ref<SceneObject>& panel : {brushesPanel, colorsPanel, stampsPanel}) {
        if (SceneObject* p = panel.Get()) {
            p->SetActive(p == shown);
        }
    }
}

void BrushesPanelControllerUI::OnShowBrushes() { ShowOnly(brushesPanel.Get()); }
void BrushesPanelControllerUI::OnShowColors() { ShowOnly(colorsPanel.Get()); }
void BrushesPanelControllerUI::OnShowStamps() { ShowOnly(stampsPanel.Get()); }

void BrushesPanelControllerUI::OnShowPanel()
{
    GameObject().SetActive(true);
    for (const Ref<SceneObject>& e : hideElem) {
        if (SceneObject* o = e.Get()) {
            o->SetActive(false);
        }
    }
    for (const Ref<CanvasGroup>& g : hideElemCanvasGroup) {
        if (CanvasGroup* group = g.Get()) {
            group->SetAlpha(0.0f);
        }
    }
}

void BrushesPanelControllerUI::OnHidePanel()
{
    // The handler runs on after deactivating its own object. Earlier states are not remembered:
    // each element comes back active and each group at full alpha.
    GameObject().SetActive(false);
    for (const Ref<SceneObject>& e : hideElem) {
        if (SceneObject* o = e.Get()) {
            o->SetActive(true);
        }
    }
    for (const Ref<CanvasGroup>& g : hideElemCanvasGroup) {
        if (CanvasGroup* group = g.Get()) {
            group->SetAlpha(1.0f);
        }
    }
}

} // namespace voralind
