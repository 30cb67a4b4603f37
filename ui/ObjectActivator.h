// ObjectActivator: shows and hides a list of objects together; bound to buttons and
// animation events in the scenes.
#pragma once

#include "platform/Core.h"

#include <vector>

namespace voralind {

class SceneObject;

class ObjectActivator : public Component {
public:
    std::vector<Ref<SceneObject>> objects; // authored, in order

    // Activates every object in list order (missing ones are skipped).
    void OnShowObjects();
    // Deactivates every object in list order.
    void OnHideObjects();
};

} // namespace voralind
