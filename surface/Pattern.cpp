/*
 * Reaches a pattern's scene object through its curve reference, giving null when there is no
 * curve.
 */
#include "surface/Pattern.h"

#include "platform/Core.h"

namespace voralind {

SceneObject* Pattern::PathGameObject() const
{
    PathCreator* path = _pathObject.Get();
    return path ? &path->GameObject() : nullptr;
}

bool Pattern::PointIsInsidePoly(Vector3 /*point*/) const { return false; }

} // namespace voralind
