/*
 * Handles a tap on the craft button: the bounce starts as a routine that runs on across frames,
 * while the analytics report and the stored action run within the click itself.
 */
#include "ui/ButtonBehaviour.h"

#include "data/CraftingObjectSO.h"
#include "platform/Sdk.h"
#include "progress/MegaGameData.h"
#include "services/AnalyticsEvents.h"
#include "ui/ProgressController.h"

#include <algorithm>

namespace voralind {

bool ButtonBehaviour::StepTowards(Vector3& scale, const Vector3& target, float deltaSeconds)
{
    // At 1/120 s the factor is 0.5, halving the gap; from 1/60 s up it is 1 and lands on the
    // target.
    const float factor = std::clamp(60.0f * deltaSeconds, 0.0f, 1.0f);
    scale += (target - scale) * factor;
    const Vector3 d = target - scale;
    // Compares squared lengths, so 0.0001 stands for a distance of 0.01.
    return d.x * d.x + d.y * d.y + d.z * d.z <= 0.0001f;
}

void ButtonBehaviour::OnClick()
{
    if (_scaleTarget.Get()) {
        StartRoutine(Bounce());
    }
    const std::shared_ptr<CraftingPlateInfo>& plate = MegaGameData::PlateInfo();
    if (ProgressController* progress = _progress.Get(); progress && plate && plate->CraftingObjectSo) {
        // An AnalyticsError is only logged, so the action below still runs.
        try {
            AnalyticsEvents::LogPlateStarted(plate->CraftingObjectSo->AssetName(), progress->CurrentDay(),
                                             progress->GetCurrentOrderIndex(), MegaGameData::OrderNumber());
        } catch (const AnalyticsError& e) {
            Log::Warning("analytics", Concat("The plate-started event call failed: ", e.what()));
        }
    }
    if (_action) {
        _action();
    }
}

Routine ButtonBehaviour::Bounce()
{
    for (const float size : {1.15f, 0.9f, 1.0f}) {
        while (true) {
            // Looked up again on each pass, because the object may be destroyed while the routine
            // waits for a frame.
            SceneObject* object = _scaleTarget.Get();
            if (!object) {
                co_return;
            }
            Transform* target = &object->GetTransform();
            Vector3 scale = target->LocalScale();
            const bool arrived = StepTowards(scale, Vector3(size), Time::DeltaTime());
            // Snapping to the exact size keeps the leftover gap out of the next step.
            target->SetLocalScale(arrived ? Vector3(size) : scale);
            if (arrived) {
                break;
            }
            co_await NextFrame();
        }
    }
}

} // namespace voralind
