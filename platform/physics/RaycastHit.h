// RaycastHit: what a ray cast found. The data is transient: the collider pointer is
// valid during the frame of the cast only; keep a Ref<Collider> to hold on to it.
#pragma once

#include "platform/core/Math.h"

#include <limits>

namespace voralind {

class Collider;
class SceneObject;
class Transform;

struct RaycastHit {
    Vector3 point{0.0f};             // world space
    Vector3 normal{0.0f};            // world space, unit length, facing the ray's origin
    float distance = 0.0f;           // from the ray's origin, world units
    Vector2 textureCoord{0.0f};      // interpolated on mesh colliders with texture coordinates, else (0, 0)
    Vector3 barycentricCoordinate{0.0f}; // weights of the triangle's vertices (mesh colliders)
    int triangleIndex = -1;          // in Mesh::Triangles() order (mesh colliders), else -1
    Collider* collider = nullptr;

    SceneObject* GameObject() const;
    Transform* GetTransform() const;
};

} // namespace voralind
