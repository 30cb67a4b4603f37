// MeshBvh: a bounding-volume hierarchy over a mesh's triangles for ray casts. Built
// once from a mesh: a binned surface-area-heuristic binary tree, collapsed into a
// four-wide tree whose nodes hold their children's boxes side by side (one vector test
// for four boxes, two cache lines per node) and whose leaves hold packets of four
// triangles in the same layout (one vector test for four triangles). Immutable after
// building: share it freely. A mesh whose vertices moved but whose triangles are the
// same gets a refitted copy: the same tree with new boxes, many times cheaper to make.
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
    Vector2 textureCoord{0.0f}; // interpolated; (0, 0) when the mesh has none
};

class MeshBvh {
public:
    // Builds over every sub-mesh's triangles (degenerate triangles are skipped).
    explicit MeshBvh(const Mesh& mesh);

    // A copy of this tree fitted to the mesh's new vertex positions (and texture
    // coordinates), for a mesh with the same triangles as the one it was built from;
    // null when the triangles differ, or a triangle skipped as degenerate no longer is
    // (build afresh then). Boxes fit as tightly as before; only the split may age.
    std::shared_ptr<const MeshBvh> Refitted(const Mesh& mesh) const;

    // The nearest triangle (either side) the ray crosses with tMin <= t <= tMax.
    bool Raycast(const Vector3& origin, const Vector3& direction, float tMin, float tMax, MeshBvhHit& hit) const;

    int TriangleCount() const { return _triangleCount; }
    int NodeCount() const { return int(_nodes.size()); }
    voralind::Bounds RootBounds() const { return _bounds; }
    // The mesh data the tree was built from.
    uint64_t MeshId() const { return _meshId; }
    uint64_t MeshVersion() const { return _meshVersion; }

private:
    // A child slot is an inner node's index, a leaf (LeafBit | first packet << 3 | packet
    // count), or Empty (skipped whatever its box).
    static constexpr uint32_t LeafBit = 0x80000000u;
    static constexpr uint32_t Empty = 0xFFFFFFFFu;

    struct alignas(128) Node { // one 128-byte pair of lines, which the processor fetches together
        float minX[4], minY[4], minZ[4];
        float maxX[4], maxY[4], maxZ[4];
        uint32_t child[4];
        uint32_t used;      // bit k: child k exists
        uint32_t unused[3];
    };
    // Four triangles in Möller–Trumbore form (v0, e1 = v1 − v0, e2 = v2 − v0); unused
    // lanes have zero edges, which no ray hits.
    struct alignas(16) Packet {
        float v0x[4], v0y[4], v0z[4];
        float e1x[4], e1y[4], e1z[4];
        float e2x[4], e2y[4], e2z[4];
    };
    // What a hit reports about a triangle, kept beside the packets so that a cast
    // touches no mesh data.
    struct Lane {
        int32_t triangle = -1;
        std::array<uint32_t, 3> vertices{};
        std::array<Vector2, 3> uv{};
    };

    template <typename T>
    struct LineAllocator {
        using value_type = T;
        LineAllocator() = default;
        template <typename U>
        LineAllocator(const LineAllocator<U>&) {}
        T* allocate(size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(128))); }
        void deallocate(T* p, size_t) { ::operator delete(p, std::align_val_t(128)); }
        friend bool operator==(const LineAllocator&, const LineAllocator&) { return true; }
    };

    struct Builder;
    friend struct Builder;

    std::vector<Node, LineAllocator<Node>> _nodes;       // [0] is the root
    std::vector<Packet, LineAllocator<Packet>> _packets;
    std::vector<Lane> _lanes;                            // packet × 4 + lane
    voralind::Bounds _bounds;
    int _triangleCount = 0;
    int _sourceTriangleCount = 0;    // the mesh's, skipped ones included
    std::vector<int32_t> _skipped;   // triangles left out: out of range or degenerate
    uint64_t _meshId = 0;
    uint64_t _meshVersion = 0;
};

} // namespace voralind
