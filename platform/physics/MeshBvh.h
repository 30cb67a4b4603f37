// MeshBvh: a bounding-volume hierarchy over a mesh's triangles for ray casts. Built
// once from a mesh (binned surface-area heuristic); the nodes are 32 bytes, children
// stored together, leaves holding a few triangles whose vertices are copied into leaf
// order so a cast touches little memory. Immutable after building: share it freely.
#pragma once

#include "platform/core/Math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace voralind {

class Mesh;

struct MeshBvhHit {
    float t = 0.0f;        // along the ray, in units of the ray direction's length
    float u = 0.0f;        // barycentric weight of the triangle's second vertex
    float v = 0.0f;        // barycentric weight of the third vertex
    int triangle = -1;     // triangle index in Mesh::Triangles() order
    uint32_t vertices[3] = {0, 0, 0}; // the triangle's vertex indices
    Vector3 normal{0.0f};  // (v1 − v0) × (v2 − v0), not normalised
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
    struct alignas(32) Node {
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

    struct BuildItem {
        Vector3 min;
        Vector3 max;
        Vector3 centroid;
        uint32_t source; // index into the gathered triangles
    };
    // Splits items [begin, end) of node `index` until leaves are small or splitting stops paying.
    void Split(std::vector<BuildItem>& items, uint32_t index, uint32_t begin, uint32_t end, int depth);

    // Cache-line aligned storage: siblings are stored as pairs starting at even indices,
    // so both boxes a step of the walk reads arrive in one line.
    template <typename T>
    struct LineAllocator {
        using value_type = T;
        LineAllocator() = default;
        template <typename U>
        LineAllocator(const LineAllocator<U>&) {}
        T* allocate(size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(64))); }
        void deallocate(T* p, size_t) { ::operator delete(p, std::align_val_t(64)); }
        friend bool operator==(const LineAllocator&, const LineAllocator&) { return true; }
    };

    std::vector<Node, LineAllocator<Node>> _nodes; // [0] root, [1] unused, then sibling pairs
    std::vector<Triangle> _triangles;  // leaf order
    std::vector<int32_t> _triangleIds; // leaf order -> mesh triangle index
    std::vector<std::array<uint32_t, 3>> _vertexIds; // leaf order -> the triangle's vertex indices
    uint64_t _meshId = 0;
    uint64_t _meshVersion = 0;
};

} // namespace voralind
