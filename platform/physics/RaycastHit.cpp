/*
 * Follows the collider pointer to the object and transform that were hit, giving null when none is
 * set.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"
#include "platform/core/SceneObject.h"

namespace voralind {

SceneObject* RaycastHit::GameObject() const { return collider ? &collider->GameObject() : nullptr; }

Transform* RaycastHit::GetTransform() const { return collider ? &collider->GetTransform() : nullptr; }

} // namespace voralind
