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

// The object's pose from the root down, one entry per level: enough to take a ray into
// local space and a normal back out without building matrices (exact for any scale,
// shear included). Scene trees here are a few levels deep; deeper ones use matrices.
struct Pose {
    std::array<Quaternion, MaxChain> rotation;
    std::array<Vector3, MaxChain> position;
    std::array<Vector3, MaxChain> inverseScale;
    int levels = 0; // -1: deeper than MaxChain
    Matrix4x4 worldToLocal{1.0f};
};

// False when a scale is zero (the shape is flat to nothing).
bool ReadPose(const Transform& t, Pose& pose)
{
    std::array<const Transform*, MaxChain> chain;
    const int n = Chain(t, chain);
    pose.levels = n;
    if (n < 0) {
        pose.worldToLocal = t.WorldToLocalMatrix();
        return true;
    }
    for (int i = 0; i < n; ++i) {
        const Transform& level = *chain[size_t(n - 1 - i)]; // root first
        const Vector3 s = level.LocalScale();
        if (s.x == 0.0f || s.y == 0.0f || s.z == 0.0f) {
            return false;
        }
        pose.rotation[size_t(i)] = level.LocalRotation();
        pose.position[size_t(i)] = level.LocalPosition();
        pose.inverseScale[size_t(i)] = 1.0f / s;
    }
    return true;
}

void ToLocal(const Pose& pose, Vector3& origin, Vector3& direction)
{
    if (pose.levels < 0) {
        origin = Vector3(pose.worldToLocal * Vector4(origin, 1.0f));
        direction = Vector3(pose.worldToLocal * Vector4(direction, 0.0f));
        return;
    }
    for (int i = 0; i < pose.levels; ++i) {
        const Quaternion inverse = glm::conjugate(pose.rotation[size_t(i)]);
        origin = (inverse * (origin - pose.position[size_t(i)])) * pose.inverseScale[size_t(i)];
        direction = (inverse * direction) * pose.inverseScale[size_t(i)];
    }
}

// A local normal to world space (the inverse transpose of each level: rotation × 1 / scale).
Vector3 NormalToWorld(const Pose& pose, Vector3 normal)
{
    if (pose.levels < 0) {
        normal = glm::transpose(glm::mat3(pose.worldToLocal)) * normal;
    } else {
        for (int i = pose.levels - 1; i >= 0; --i) {
            normal = pose.rotation[size_t(i)] * (normal * pose.inverseScale[size_t(i)]);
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
    Pose pose;
    if (!ReadPose(GetTransform(), pose)) {
        return false;
    }
    ToLocal(pose, origin, direction);
    // Straight into the caller's hit: no copies of a record just written (they stall).
    if (!RaycastLocal(origin, direction, maxDistance, hit)) {
        return false;
    }
    // The local ray is the world ray mapped affinely, so t is the world distance along it.
    hit.point = ray.GetPoint(hit.distance);
    hit.normal = NormalToWorld(pose, hit.normal);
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
