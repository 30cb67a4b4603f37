// ProgressBarFiller: a progress bar drawn as a row of circles made from a template.
// Reaching a circle fires ACTIVATE_TRIGGER on its state machine and fills the bar it
// drives to that circle's share.
#pragma once

#include "crafting/SimpleProgressBarUI.h"
#include "platform/Core.h"

#include <string_view>
#include <vector>

namespace voralind {

class ProgressBarFiller : public Component {
public:
    // NOTE: the empty name; a circle's state machine reacts to it only when it declares
    // a trigger of that name.
    static constexpr std::string_view ACTIVATE_TRIGGER = "";
    static constexpr float CircleIntervalSeconds = 0.06f;

    // Removes the circles there are and makes `amount` new ones under this object, one
    // every 0.06 s.
    void Create(int amount);
    // Circle `index` (0 to count - 1) is reached.
    void SetCircles(int index);

    int CircleCount() const { return int(_circles.size()); }
    SceneObject* Circle(int index) const;

    // Authored
    void SetCircleTemplate(TemplatePtr circleTemplate) { _circleTemplate = std::move(circleTemplate); }
    void SetProgressBar(SimpleProgressBarUI* bar) { _progressBar = bar; }

private:
    Routine CreateCircles(int amount);

    TemplatePtr _circleTemplate;
    Ref<SimpleProgressBarUI> _progressBar;
    std::vector<Ref<SceneObject>> _circles;
    RoutineHandle _creating;
};

} // namespace voralind
