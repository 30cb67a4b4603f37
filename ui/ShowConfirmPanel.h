// ShowConfirmPanel: shows and hides its own object (a confirmation dialog); bound to
// buttons in the scenes.
#pragma once

#include "platform/Core.h"

namespace voralind {

class ShowConfirmPanel : public Component {
public:
    void OnShow();
    void OnHide();
};

} // namespace voralind
