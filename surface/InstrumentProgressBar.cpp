/*
 * Keeps a value and shows it as the inner bar's horizontal scale; the bar is set directly or found
 * by path on waking.
 */
#include "surface/InstrumentProgressBar.h"

#include "platform/Core.h"

namespace voralind {

void InstrumentProgressBar::Awake()
{
    // An inner bar set beforehand wins, and the path is then ignored.
    if (!_barInner && !_barInnerPath.empty()) {
        if (Transform* inner = GetTransform().Find(_barInnerPath)) {
            _barInner = &inner->GameObject();
        } else {
            Log::Warning("surface", Concat("Progress bar \"", GameObject().Name(), "\" has no child \"", _barInnerPath, "\""));
        }
    }
}

void InstrumentProgressBar::SetVal(float value)
{
    _val = value;
    if (SceneObject* inner = _barInner.Get()) {
        inner->GetTransform().SetLocalScale({value, 1.0f, 1.0f});
    }
}

} // namespace voralind
