// ButtonBehaviour: the store's craft button. A tap bounces the button's "ScaleButton"
// child (1.15×, 0.9×, back to 1×), reports the plate started with the day and order, and
// runs the button's action (the scene changer's start of the workshop).
#pragma once

#include "platform/Core.h"
#include "platform/UI.h"
#include "ui/ProgressController.h"

#include <functional>

namespace voralind {



class ButtonBehaviour : public Component {
public:
    static constexpr const char* ScaleChildName = "ScaleButton";

    void OnClick();

    // Authored
    void SetProgressController(ProgressController* progress) { _progress = progress; }
    void SetScaleTarget(SceneObject* target) { _scaleTarget = target; }
    void SetAction(std::function<void()> action) { _action = std::move(action); }

    // Moves scale toward target at 60·dt of the way a frame (at most all of it, so a slow
    // frame cannot overshoot forever); true once within 0.01.
    static bool StepTowards(Vector3& scale, const Vector3& target, float deltaSeconds);

private:
    Routine Bounce();

    Ref<ProgressController> _progress;
    Ref<SceneObject> _scaleTarget;
    std::function<void()> _action;
};

} // namespace voralind
