// VertexPath: a Bezier path resampled into evenly spaced vertices, with a tangent, a
// normal and a curve parameter at each. The vertices are kept in the local space of
// the object the path belongs to and read in world space through that object's
// transform at the moment of each call (so moving the object moves the path); without
// an object, local and world space are the same.
//
// Distances (Length, GetPointAtDistance) are measured along the local curve. Normals
// lie across the curve, perpendicular to the local up axis (y) where they can: a ribbon
// built on (point ± normal) lies flat.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/path/BezierPath.h"

#include <vector>

namespace voralind {

class SceneObject;

class VertexPath {
public:
    // The path with vertices about `spacing` apart along the curve (at least two; a
    // closed path at least three), read through owner's transform when it is given.
    VertexPath(const voralind::BezierPath& path, float spacing, SceneObject* owner = nullptr);

    // Vertices (world space)
    int NumPoints() const { return int(_localPoints.size()); }
    Vector3 GetPoint(int i) const;
    Vector3 GetTangent(int i) const; // unit length, along the direction of travel
    Vector3 GetNormal(int i) const;  // unit length, across the curve
    // The curve parameter of vertex i: its distance along the curve over the length, 0..1.
    float GetTime(int i) const;
    bool IsClosedLoop() const { return _isClosed; }
    // Bounds of the vertices in the owner's local space.
    voralind::Bounds Bounds() const { return _bounds; }

    // Along the curve
    float Length() const { return _length; }
    // The point at distance along the curve; distances past either end wrap around.
    Vector3 GetPointAtDistance(float distance) const;
    // The point of the curve (between vertices, not only at them) closest to a world point.
    Vector3 GetClosestPointOnPath(Vector3 worldPoint) const;

    // Local-space vertices, as built.
    const std::vector<Vector3>& LocalPoints() const { return _localPoints; }

private:
    Matrix4x4 LocalToWorld() const;
    Vector3 LocalPointAtDistance(float distance) const;

    Ref<SceneObject> _owner;
    bool _isClosed = false;
    float _length = 0.0f;
    float _step = 0.0f; // distance between consecutive vertices
    std::vector<Vector3> _localPoints;
    std::vector<Vector3> _localTangents;
    std::vector<Vector3> _localNormals;
    std::vector<float> _times;
    voralind::Bounds _bounds;
};

} // namespace voralind
