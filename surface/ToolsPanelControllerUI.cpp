/*
 * Switches the panel's own object and the objects in hideObj to opposite states in one call,
 * skipping references that resolve to null.
 */
#include "surface/ToolsPanelControllerUI.h"

namespace voralind {

void ToolsPanelControllerUI::Set(bool shown)
{
    GameObject().SetActive(shown);
    for (const Ref<SceneObject>& o : hideObj) {
        if (SceneObject* object = o.Get()) {
            object->SetActive(!shown);
        }
    }
}

void ToolsPanelControllerUI::OnShow() { Set(true); }
void ToolsPanelControllerUI::OnHide() { Set(false); }

} // namespace voralind
