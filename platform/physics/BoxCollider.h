// BoxCollider: a box in its object's local space (centre and size), following the
// object's transform.
#pragma once

#include "platform/physics/Collider.h"

#include <memory>

namespace voralind {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(Vector3 center, Vector3 size) : _center(center), _size(size) {}

    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { _center = center; }
    Vector3 Size() const { return _size; }
    // Negative components become their magnitude, so (-2, 1, 1) is stored as (2, 1, 1) and the low
    // corner in RaycastLocal stays below the high one.
    void SetSize(Vector3 size) { _size = glm::abs(size); }

    // Uses new because std::make_unique cannot reach the protected copy constructor. Collider's
    // copy constructor leaves _registered false, so the clone registers through its own OnEnable.
    std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new BoxCollider(*this)); }

protected:
    BoxCollider(const BoxCollider&) = default;
    bool RaycastLocal(const Vector3& origin, const Vector3& direction, float maxT, RaycastHit& hit) const override;
    voralind::Bounds LocalBounds() const override { return {_center, _size}; }

private:
    Vector3 _center{0.0f};
    Vector3 _size{1.0f};
};

} // namespace voralind
