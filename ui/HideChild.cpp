#include "ui/HideChild.h"

#include "platform/core/SceneObject.h"

namespace voralind {

void HideChild::SetVisible(bool visible)
{
    if (SceneObject* o = child.Get()) {
        o->SetActive(visible);
    }
}

} // namespace voralind
