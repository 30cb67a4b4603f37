// InstrumentProgressBar: the hold-off bar on the instrument, emptying while the player
// holds the instrument before it starts drawing. Writing Val scales the inner bar.
#pragma once

#include "platform/Core.h"

#include <string>

namespace voralind {

class InstrumentProgressBar : public Component {
public:
    float Val() const { return _val; }
    // Stores value and sets the inner bar's local scale to (value, 1, 1).
    void SetVal(float value);

    SceneObject* BarInner() const { return _barInner.Get(); }
    void SetBarInner(SceneObject* inner) { _barInner = inner; }
    // The inner bar as a path below this object ("Bar/Inner"), found when it starts (templates).
    void SetBarInnerPath(std::string path) { _barInnerPath = std::move(path); }

protected:
    void Awake() override;

private:
    Ref<SceneObject> _barInner; // authored: the inner rectangle
    std::string _barInnerPath;
    float _val = 0.0f;
};

} // namespace voralind
