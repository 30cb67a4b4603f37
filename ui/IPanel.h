// IPanel: what a canvas controller asks of a panel: show it, and hide it, calling
// afterHide with the panel's object once the hide has finished.
#pragma once

#include <functional>

namespace voralind {

class SceneObject;

class IPanel {
public:
    using AfterHide = std::function<void(SceneObject& panelObject)>;

    virtual ~IPanel() = default;
    virtual void Show() = 0;
    virtual void Hide(AfterHide afterHide) = 0;
};

} // namespace voralind
