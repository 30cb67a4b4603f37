// MeshBvh: a bounding-volume hierarchy over a mesh's triangles for ray casts. Built
// once from a mesh (binned surface-area heuristic); the nodes are 32 bytes, children
// stored together, leaves holding a few triangles whose vertices are copied into leaf
// order so a cast touches little memory. Immutable after building: share it freely.
#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace voralind {

class Mesh;

struct MeshBvhHit {
    float t = 0.0f;     // along the ray, in units of the ray direction's length
    float u = 0.0f;     // barycentric weight of the triangle's second vertex
    float v = 0.0f;     // barycentric weight of the third vertex
    int triangle = -1;  // triangle index in Mesh::Triangles() order
};

class MeshBvh {
public:
    // Builds over every sub-mesh's triangles (degenerate triangles are skipped).
    explicit MeshBvh(const Mesh& mesh);

    // The nearest triangle (either side) the ray crosses with tMin <= t <= tMax.
    bool Raycast(Vector3 origin, Vector3 direction, float tMin, float tMax, MeshBvhHit& hit) const;

    int TriangleCount() const { return int(_triangleIds.size()); }
    int NodeCount() const { return int(_nodes.size()); }
    voralind::Bounds RootBounds() const;
    // The mesh data the tree was built from.
    uint64_t MeshId() const { return _meshId; }
    uint64_t MeshVersion() const { return _meshVersion; }

private:
    struct Node {
        float min[3];
        // Leaf: first triangle in leaf order. Inner: index of the first of two children.
        uint32_t first;
        float max[3];
        // Leaf: triangle count (> 0). Inner: 0.
        uint32_t count;
    };
    struct Triangle { // Möller–Trumbore form
        Vector3 v0;
        Vector3 e1;
        Vector3 e2;
    };

    void Build(std::vector<Vector3> centroids, std::vector<voralind::Bounds> boxes);

    std::vector<Node> _nodes;
    std::vector<Triangle> _triangles;  // leaf order
    std::vector<int32_t> _triangleIds; // leaf order -> mesh triangle index
    uint64_t _meshId = 0;
    uint64_t _meshVersion = 0;
};

} // namespace voralind
