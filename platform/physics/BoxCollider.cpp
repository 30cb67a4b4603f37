/*
 * Finds where a ray enters a box by clipping it against the three pairs of faces.
 * Collider::Raycast passes the ray already in local space, then turns the distance and normal left
 * in hit into world values.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>
#include <limits>

namespace voralind {

bool BoxCollider::RaycastLocal(const Vector3& origin, const Vector3& direction, float maxT, RaycastHit& hit) const
{
    const Vector3 mn = _center - _size * 0.5f;
    const Vector3 mx = _center + _size * 0.5f;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int k = 0; k < 3; ++k) {
        if (direction[k] == 0.0f) {
            if (origin[k] < mn[k] || origin[k] > mx[k]) {
                return false; // parallel to this pair of faces and outside them
            }
            continue;
        }
        float t0 = (mn[k] - origin[k]) / direction[k];
        float t1 = (mx[k] - origin[k]) / direction[k];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        // The face entered last is the one hit: a box from -0.5 to 0.5, origin (-2, 0, 0) and
        // direction (1, 0, 0) give enter 1.5 on x and normal (-1, 0, 0).
        if (t0 > enter) {
            enter = t0;
            enterAxis = k;
        }
        exit = std::min(exit, t1);
    }
    // A ray starting inside (enter < 0) does not hit the box, as physics engines do.
    if (enterAxis < 0 || enter > exit || enter < 0.0f || enter > maxT) {
        return false;
    }
    hit.distance = enter;
    hit.normal = Vector3(0.0f);
    hit.normal[enterAxis] = direction[enterAxis] > 0.0f ? -1.0f : 1.0f;
    hit.textureCoord = Vector2(0.0f);
    hit.barycentricCoordinate = Vector3(0.0f);
    hit.triangleIndex = -1;
    return true;
}

} // namespace voralind
