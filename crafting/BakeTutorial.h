// BakeTutorial: the hint over the bake button for a player's first orders (order
// number up to 14). Later orders hide it at start-up; the stage's timeline calls
// StartAnim() once the plate is in the stove. The stove hides it on the first press.
#pragma once

#include "platform/Core.h"

#include <cstdint>

namespace voralind {

class BakeTutorial : public Component {
public:
    // The last order number that still shows the hint.
    static constexpr int32_t LastTutorialOrder = 14;
    static bool IsDue(int32_t orderNumber) { return orderNumber <= LastTutorialOrder; }

    // Switches the hint's animation on when the hint is due.
    void StartAnim();

    bool ShowTutorial() const { return showTutorial; }
    SceneObject* TutorialObject() const { return _bakeTutorialObject.Get(); }
    // Authored
    void SetTutorialObject(SceneObject* object) { _bakeTutorialObject = object; }

protected:
    void Start() override;

private:
    Ref<SceneObject> _bakeTutorialObject;
    bool showTutorial = false;
};

} // namespace voralind
