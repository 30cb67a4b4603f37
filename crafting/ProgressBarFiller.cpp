/*
 * Builds a row of circles over time and, as circles are reached, triggers their animators and
 * passes a fill share to another bar.
 */
#include "crafting/ProgressBarFiller.h"

#include "crafting/SimpleProgressBarUI.h"
#include "platform/Animation.h"
#include "platform/Core.h"

#include <cassert>

namespace voralind {

void ProgressBarFiller::Create(int amount)
{
    // The old routine must stop before the list is cleared, or it would go on adding its circles
    // to the new row.
    StopRoutine(_creating);
    for (const Ref<SceneObject>& circle : _circles) {
        if (SceneObject* object = circle.Get()) {
            Destroy(object);
        }
    }
    _circles.clear();
    _creating = StartRoutine(CreateCircles(amount));
}

Routine ProgressBarFiller::CreateCircles(int amount)
{
    for (int i = 0; i < amount; ++i) {
        // No wait before the first circle, so 5 circles take 4 × 0.06 = 0.24 s.
        if (i > 0) {
            co_await WaitSeconds(CircleIntervalSeconds);
        }
        if (!_circleTemplate) {
            Log::Error("crafting", "The circle bar has no circle template");
            co_return;
        }
        _circles.emplace_back(_circleTemplate->Instantiate(&GetTransform()));
    }
}

SceneObject* ProgressBarFiller::Circle(int index) const
{
    return index >= 0 && index < CircleCount() ? _circles[size_t(index)].Get() : nullptr;
}

void ProgressBarFiller::SetCircles(int index)
{
    assert(index >= 0 && index < CircleCount() && "SetCircles takes 0 to count - 1");
    if (index < 0 || index >= CircleCount()) {
        return;
    }
    if (SceneObject* circle = _circles[size_t(index)].Get()) {
        if (Animator* animator = circle->GetComponent<Animator>()) {
            animator->SetTrigger(ACTIVATE_TRIGGER);
        }
    }
    if (SimpleProgressBarUI* bar = _progressBar.Get()) {
        // The count is of circles made so far. With 5 of them, circle 0 gives 0 and circle 4 gives
        // 0.8.
        bar->SetFillAmount(float(index) / float(CircleCount()));
    }
}

} // namespace voralind
