#include "ui/ObjectActivator.h"

#include "platform/Core.h"

namespace voralind {

void ObjectActivator::OnShowObjects()
{
    // A copy: activating an object may run code that edits the list.
    const std::vector<Ref<SceneObject>> list = objects;
    for (const Ref<SceneObject>& ref : list) {
        if (SceneObject* o = ref.Get()) {
            o->SetActive(true);
        }
    }
}

void ObjectActivator::OnHideObjects()
{
    const std::vector<Ref<SceneObject>> list = objects;
    for (const Ref<SceneObject>& ref : list) {
        if (SceneObject* o = ref.Get()) {
            o->SetActive(false);
        }
    }
}

} // namespace voralind
