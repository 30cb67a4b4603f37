// Collider: the base of the shapes ray casts hit. An enabled collider on an active
// object is in its engine's physics world (it registers in OnEnable and leaves in
// OnDisable), so Physics::Raycast never sees inactive ones. Shapes are given in the
// object's local space and follow its transform (position, rotation, scale) at every cast.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

namespace voralind {

class Collider : public Component {
public:
    ~Collider() override;

    // Casts ray against this collider alone, whatever its layer or state; the nearest
    // hit within maxDistance. A ray starting inside a box does not hit it. hit is
    // written only when it returns true.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // The shape's bounds in world space (axis aligned, enclosing the moved shape).
    voralind::Bounds Bounds() const;

protected:
    Collider() = default;
    Collider(const Collider&) : Component() {}

    void OnEnable() override;
    void OnDisable() override;

    // Shape hooks, in the object's local space. The ray's direction is not unit length:
    // t is the world distance along the cast ray, and a hit needs 0 <= t <= maxT.
    // On a hit, set hit.distance to t, hit.normal to the local normal (any length), and
    // the texture coordinate, barycentric coordinate and triangle index (zeros and -1
    // where the shape has none); on a miss leave hit alone.
    virtual bool RaycastLocal(const Vector3& origin, const Vector3& direction, float maxT, RaycastHit& hit) const = 0;
    virtual voralind::Bounds LocalBounds() const = 0;

private:
    bool _registered = false;
};

} // namespace voralind
