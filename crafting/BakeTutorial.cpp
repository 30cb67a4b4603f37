/*
 * Start decides once, from the order number, whether the hint is due, and StartAnim acts on that
 * decision.
 */
#include "crafting/BakeTutorial.h"

#include "platform/Animation.h"
#include "progress/MegaGameData.h"

namespace voralind {

void BakeTutorial::Start()
{
    if (!IsDue(MegaGameData::OrderNumber())) {
        if (SceneObject* object = _bakeTutorialObject.Get()) {
            object->SetActive(false);
        }
        return;
    }
    showTutorial = true;
}

void BakeTutorial::StartAnim()
{
    // Still false if Start has not run yet, and then the animator is left alone.
    if (!showTutorial) {
        return;
    }
    if (SceneObject* object = _bakeTutorialObject.Get()) {
        if (auto* animator = object->GetComponent<Animator>()) {
            animator->SetEnabled(true);
        }
    }
}

} // namespace voralind
