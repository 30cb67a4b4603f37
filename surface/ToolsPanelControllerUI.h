// ToolsPanelControllerUI: a tools panel that hides other objects while it is shown.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

#include <vector>

namespace voralind {

class ToolsPanelControllerUI : public Component {
public:
    void OnShow(); // itself shown, hideObj hidden
    void OnHide(); // itself hidden, hideObj shown

    std::vector<Ref<SceneObject>> hideObj; // authored

private:
    void Set(bool shown);
};

} // namespace voralind
