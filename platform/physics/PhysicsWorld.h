// The colliders taking part in ray casts (internal to platform/physics): enabled
// colliders on active objects, added in OnEnable and removed in OnDisable. One engine
// runs at a time, so one list serves it.
#pragma once

#include <vector>

namespace voralind {

class Collider;

namespace PhysicsWorld {
void Add(Collider* collider);
void Remove(Collider* collider);
const std::vector<Collider*>& Colliders();
} // namespace PhysicsWorld

} // namespace voralind
