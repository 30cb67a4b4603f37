// Physics: ray casts against the colliders of the current engine. Only enabled colliders
// on active objects whose layer is in the mask take part; the nearest hit wins.
//
//   RaycastHit hit;
//   if (Physics::Raycast(camera->ScreenPointToRay(pointer), hit, 20.0f, LayerMask::Bit(LayerMask::Tarelkas))) {
//       Vector2 uv = hit.textureCoord;
//   }
#pragma once

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace voralind {

class Collider;

namespace Physics {
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
// Every layer but 2, "Ignore Raycast".
inline constexpr uint32_t DefaultRaycastLayers = ~LayerMask::Bit(2);

// The nearest hit within maxDistance on a collider whose layer is in layerMask.
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
             uint32_t layerMask = DefaultRaycastLayers);
bool Raycast(const Ray& ray, float maxDistance = Infinity, uint32_t layerMask = DefaultRaycastLayers);
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
             uint32_t layerMask = DefaultRaycastLayers);
// Every collider's nearest hit, nearest first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                   uint32_t layerMask = DefaultRaycastLayers);

// The colliders taking part in casts now (in the current engine).
const std::vector<Collider*>& ActiveColliders();
} // namespace Physics

} // namespace voralind
