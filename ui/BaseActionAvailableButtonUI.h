// BaseActionAvailableButtonUI<T>: a badge on a button that says an action of type T is
// available (an affordable upgrade, a new item). ShowAvailabilityInformation shows the
// badge object when IsAvailable() holds and hides it otherwise; the button itself is
// never touched.
#pragma once

#include "platform/Core.h"

namespace voralind {

class InteriorSystem;

template <typename T>
class BaseActionAvailableButtonUI : public Component {
public:
    // The action this badge is about (authored).
    T Type() const { return _actionType; }
    void SetType(T type) { _actionType = type; }
    SceneObject* ActionInfo() const { return _actionInfo.Get(); }
    void SetActionInfo(SceneObject* badge) { _actionInfo = badge; }

    virtual bool IsAvailable() = 0;
    virtual void ShowAvailabilityInformation()
    {
        if (SceneObject* badge = _actionInfo.Get()) {
            badge->SetActive(IsAvailable());
        }
    }

protected:
    BaseActionAvailableButtonUI() = default;

    T _actionType{};
    Ref<SceneObject> _actionInfo;
    Ref<InteriorSystem> _interiorSystem; // for subclasses that ask the interior system
};

} // namespace voralind
