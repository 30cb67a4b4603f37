// ToolsPanelControllerUI: a tools panel that hides other objects while it is shown.
#pragma once

#include "platform/Core.h"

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
