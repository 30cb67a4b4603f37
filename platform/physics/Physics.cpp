/*
 * Keeps one list of collider pointers and answers each query by walking it from end to end.
 * PhysicsWorld changes the list, and the Physics queries read the same one. The single-hit cast
 * narrows its reach as it goes, while RaycastAll gives each collider the full distance and sorts
 * afterwards.
 */
#include "platform/physics/Physics.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

namespace voralind {
namespace {
// A function-local static exists from its first use, whatever order files initialise in. The
// pointers are not owned.
std::vector<Collider*>& World()
{
    static std::vector<Collider*> colliders;
    return colliders;
}

bool InMask(const Collider& c, uint32_t layerMask) { return (LayerMask::Bit(c.GameObject().Layer()) & layerMask) != 0; }
} // namespace

void PhysicsWorld::Add(Collider* collider) { World().push_back(collider); }

void PhysicsWorld::Remove(Collider* collider) { std::erase(World(), collider); }

const std::vector<Collider*>& PhysicsWorld::Colliders() { return World(); }

const std::vector<Collider*>& Physics::ActiveColliders() { return World(); }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask)
{
    // Written as a negated test so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0.0f)) {
        return false;
    }
    // Each collider writes hit only when it finds something nearer than the best so far.
    bool found = false;
    float best = maxDistance;
    for (const Collider* c : World()) {
        if (InMask(*c, layerMask) && c->Raycast(ray, hit, best)) {
            best = hit.distance;
            found = true;
        }
    }
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask)
{
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask)
{
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask)
{
    std::vector<RaycastHit> hits;
    RaycastHit hit;
    for (const Collider* c : World()) {
        if (InMask(*c, layerMask) && c->Raycast(ray, hit, maxDistance)) {
            hits.push_back(hit);
        }
    }
    // Hits at equal distance come out in no particular order, since std::sort is not stable.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

} // namespace voralind
