// Mesh: vertex data (positions, normals, texture coordinates), sub-meshes of triangle
// indices, bounds and blend shapes. Meshes are shared (std::shared_ptr): renderers and
// colliders hold them; every change bumps Version() so the GPU mirror and the mesh
// colliders' bounding-volume hierarchies know to rebuild.
//
// Blend shapes are indexed: shape i holds a position and a normal delta per vertex; a
// deformed mesh is base + Σ weight_i / 100 × delta_i (weights 0..100, see
// SkinnedMeshRenderer), its normals renormalised.
#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace voralind {

struct BlendShape {
    std::string name;
    std::vector<Vector3> deltaVertices; // one per vertex
    std::vector<Vector3> deltaNormals;  // one per vertex, or empty for none
};

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : _name(std::move(name)) {}
    Mesh(const Mesh& other); // same data, new Id
    Mesh& operator=(const Mesh&) = delete;

    // Identity
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    uint64_t Id() const { return _id; } // never reused
    // Bumped by every change of vertices, indices or blend shapes.
    uint64_t Version() const { return _version; }

    // Vertex data. Normals and texture coordinates are either empty or one per vertex.
    int VertexCount() const { return int(_vertices.size()); }
    const std::vector<Vector3>& Vertices() const { return _vertices; }
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& Normals() const { return _normals; }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector2>& Uv() const { return _uv; }
    void SetUv(std::vector<Vector2> uv);
    bool HasNormals() const { return !_normals.empty() && _normals.size() == _vertices.size(); }
    bool HasUv() const { return !_uv.empty() && _uv.size() == _vertices.size(); }

    // Sub-meshes: each a list of triangles (three vertex indices each), drawn with the
    // renderer's material of the same index.
    int SubMeshCount() const { return int(_subMeshes.size()); }
    // Adds empty sub-meshes or drops the last ones.
    void SetSubMeshCount(int count);
    // The indices of one sub-mesh (empty for a bad index).
    const std::vector<uint32_t>& GetTriangles(int subMesh) const;
    // Replaces one sub-mesh's indices (adding sub-meshes up to it). Logs an error and
    // changes nothing when the count is not a multiple of 3 or an index has no vertex.
    bool SetTriangles(std::vector<uint32_t> indices, int subMesh = 0);
    // Every sub-mesh's indices in order; a triangle's index here is its triangle index.
    std::vector<uint32_t> Triangles() const;
    int TriangleCount() const;

    // Bounds (local space), kept up to date by SetVertices.
    voralind::Bounds Bounds() const { return _bounds; }
    void RecalculateBounds();
    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();

    // Blend shapes
    int BlendShapeCount() const { return int(_blendShapes.size()); }
    // Adds a shape and returns its index; logs an error and returns -1 when the delta
    // counts do not match the vertex count.
    int AddBlendShape(std::string name, std::vector<Vector3> deltaVertices, std::vector<Vector3> deltaNormals = {});
    const BlendShape* GetBlendShape(int index) const; // null for a bad index
    int GetBlendShapeIndex(std::string_view name) const; // -1 when none has that name
    void ClearBlendShapes();
    // Writes the deformed vertices and normals for the given weights (0..100, one per
    // shape; missing weights are 0). Normals stay empty when the mesh has none.
    void EvaluateBlendShapes(std::span<const float> weights, std::vector<Vector3>& vertices,
                             std::vector<Vector3>& normals) const;

    // Removes everything but the name.
    void Clear();

private:
    void Changed() { ++_version; }

    std::string _name;
    uint64_t _id = NextId();
    uint64_t _version = 1;
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uv;
    std::vector<std::vector<uint32_t>> _subMeshes{1};
    voralind::Bounds _bounds;
    std::vector<BlendShape> _blendShapes;

    static uint64_t NextId();
};

using MeshPtr = std::shared_ptr<Mesh>;

} // namespace voralind
