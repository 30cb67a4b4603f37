/*
 * Answers how the groups at and above an object affect it by walking up the parents at each call.
 * Nothing is cached, so a changed group or a moved object counts at the next query; disabled
 * groups are skipped.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace voralind {

void CanvasGroup::SetAlpha(float alpha) { _alpha = Mathf::Clamp01(alpha); }

float CanvasGroup::GroupAlpha(const SceneObject& object)
{
    float alpha = 1.0f;
    for (const SceneObject* o = &object; o; o = o->ParentObject()) {
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (g->Enabled()) {
                // Two nested groups at 0.5 give 0.25.
                alpha *= g->_alpha;
            }
        }
    }
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object)
{
    for (const SceneObject* o = &object; o; o = o->ParentObject()) {
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            // One enabled group that forbids it is enough; a group further down can't allow it
            // again.
            if (g->Enabled() && !g->_interactable) {
                return false;
            }
        }
    }
    return true;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object)
{
    for (const SceneObject* o = &object; o; o = o->ParentObject()) {
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (g->Enabled() && !g->_blocksRaycasts) {
                return false;
            }
        }
    }
    return true;
}

} // namespace voralind
