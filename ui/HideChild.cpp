/*
 * Looks the reference up on each call, so a missing child is skipped.
 */
#include "ui/HideChild.h"

#include "platform/Core.h"

namespace voralind {

void HideChild::SetVisible(bool visible)
{
    if (SceneObject* o = child.Get()) {
        o->SetActive(visible);
    }
}

} // namespace voralind
