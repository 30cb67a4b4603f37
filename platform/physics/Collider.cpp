#include "platform/physics/Collider.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace voralind {
namespace {

// The transforms from the object up to its root, object first. Scene trees here are a
// few levels deep; a deeper chain falls back to the matrices.
constexpr int MaxChain = 32;

int Chain(const Transform& t, std::array<const Transform*, MaxChain>& chain)
{
    int n = 0;
    for (const Transform* p = &t; p; p = p->Parent()) {
        if (n == MaxChain) {
            return -1;
        }
        chain[size_t(n++)] = p;
    }
    return n;
}

// World ray to the object's local space, undoing each level's pose from the root down
// (exact for any scale, shear included). False when a scale is zero.
bool ToLocal(const Transform& t, Vector3& origin, Vector3& direction)
{
    std::array<const Transform*, MaxChain> chain;
    const int n = Chain(t, chain);
    if (n < 0) {
        const Matrix4x4 m = t.WorldToLocalMatrix();
        origin = Vector3(m * Vector4(origin, 1.0f));
        direction = Vector3(m * Vector4(direction, 0.0f));
        return std::isfinite(origin.x + origin.y + origin.z + direction.x + direction.y + direction.z);
    }
    for (int i = n - 1; i >= 0; --i) {
        const Transform& level = *chain[size_t(i)];
        const Vector3 s = level.LocalScale();
        if (s.x == 0.0f || s.y == 0.0f || s.z == 0.0f) {
            return false;
        }
        const Quaternion inverse = glm::conjugate(level.LocalRotation());
        origin = (inverse * (origin - level.LocalPosition())) / s;
        direction = (inverse * direction) / s;
    }
    return true;
}

// A local normal to world space (the inverse transpose of each level: rotation × 1 / scale).
Vector3 NormalToWorld(const Transform& t, Vector3 normal)
{
    std::array<const Transform*, MaxChain> chain;
    const int n = Chain(t, chain);
    if (n < 0) {
        normal = glm::transpose(glm::mat3(t.WorldToLocalMatrix())) * normal;
    } else {
        for (int i = 0; i < n; ++i) {
            const Transform& level = *chain[size_t(i)];
            normal = level.LocalRotation() * (normal / level.LocalScale());
        }
    }
    const float len = glm::length(normal);
    return len > 0.0f ? normal / len : Vector3(0, 1, 0);
}

} // namespace

Collider::~Collider()
{
    if (_registered) {
        PhysicsWorld::Remove(this);
    }
}

void Collider::OnEnable()
{
    if (!_registered) {
        PhysicsWorld::Add(this);
        _registered = true;
    }
}

void Collider::OnDisable()
{
    if (_registered) {
        PhysicsWorld::Remove(this);
        _registered = false;
    }
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const
{
    if (!(maxDistance >= 0.0f)) {
        return false;
    }
    Vector3 origin = ray.origin;
    Vector3 direction = ray.direction;
    const Transform& t = GetTransform();
    if (!ToLocal(t, origin, direction)) {
        return false;
    }
    RaycastHit local;
    if (!RaycastLocal(origin, direction, maxDistance, local)) {
        return false;
    }
    hit = local;
    // The local ray is the world ray mapped affinely, so t is the world distance along it.
    hit.point = ray.GetPoint(local.distance);
    hit.normal = NormalToWorld(t, local.normal);
    if (glm::dot(hit.normal, ray.direction) > 0.0f) {
        hit.normal = -hit.normal; // face the ray's origin
    }
    hit.collider = const_cast<Collider*>(this);
    return true;
}

voralind::Bounds Collider::Bounds() const
{
    const voralind::Bounds local = LocalBounds();
    const Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    voralind::Bounds world(Vector3(m * Vector4(local.center, 1.0f)), Vector3(0.0f));
    for (int k = 0; k < 8; ++k) {
        const Vector3 corner = local.center + local.extents * Vector3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
        world.Encapsulate(Vector3(m * Vector4(corner, 1.0f)));
    }
    return world;
}

} // namespace voralind
