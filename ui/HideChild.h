// HideChild: shows or hides one child object (the selection mark of a colour swatch).
#pragma once

#include "platform/Core.h"

namespace voralind {

class SceneObject;

class HideChild : public Component {
public:
    Ref<SceneObject> child; // authored

    // Sets the child's active flag (nothing without a child).
    void SetVisible(bool visible);
};

} // namespace voralind
