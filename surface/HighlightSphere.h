// HighlightSphere: the pulse of a point marker while the tracing hint runs. The marker's
// own material swings between orange and white, about 0.4 s each way; stopping puts it
// back to orange. Markers carry the tag "SphereHelper" so the hint can find them.
#pragma once

#include "platform/Core.h"
#include "platform/Render.h"

namespace voralind {

class HighlightSphere : public Component {
public:
    static constexpr std::string_view Tag = "SphereHelper";
    static constexpr Color Orange{1.0f, 0.5411765f, 0.3647059f, 1.0f};

    // Ends any pulse already running and starts a new one.
    void StartHighlight();
    // Writing true ends the pulse at its next step.
    bool Stop() const { return stop; }
    void SetStop(bool value) { stop = value; }
    bool IsPulsing() const { return IsRoutineRunning(_pulse); }
    // The marker's own material (null when it has no renderer).
    const MaterialPtr& OwnMaterial() const { return material; }

protected:
    void Awake() override;

private:
    Routine Pulse();

    MaterialPtr material;
    Color color = Orange;
    Color dest_color = Color::White();
    float timePassed = 0.0f;
    float time = 0.05f;
    bool stop = false;
    RoutineHandle _pulse;
};

} // namespace voralind
