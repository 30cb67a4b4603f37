/*
 * Holds the mesh's vertex data, triangle lists and blend shapes, and derives bounds, normals and
 * deformed copies from them. Vertices come first: SetTriangles and AddBlendShape check their input
 * against the current vertex count and refuse what does not fit. Changes to the stored arrays end
 * in Changed(), which moves the version on for those who cache the mesh. EvaluateBlendShapes
 * writes only to the caller's vectors and leaves the mesh and its version alone.
 */
#include "platform/render/Mesh.h"

#include "platform/core/Log.h"

#include <atomic>

namespace voralind {
namespace {
std::atomic<uint64_t> g_lastMeshId{0};
// GetTriangles returns a reference, so a bad index needs an empty list that outlives the call.
const std::vector<uint32_t> g_noIndices;
} // namespace

uint64_t Mesh::NextId() { return ++g_lastMeshId; }

// Id and version are left to their member initialisers: a fresh Id and version 1.
Mesh::Mesh(const Mesh& other)
    : _name(other._name),
      _vertices(other._vertices),
      _normals(other._normals),
      _uv(other._uv),
      _subMeshes(other._subMeshes),
      _bounds(other._bounds),
      _blendShapes(other._blendShapes)
{
}

void Mesh::SetVertices(std::vector<Vector3> vertices)
{
    _vertices = std::move(vertices);
    RecalculateBounds();
    Changed();
}

void Mesh::SetNormals(std::vector<Vector3> normals)
{
    _normals = std::move(normals);
    Changed();
}

void Mesh::SetUv(std::vector<Vector2> uv)
{
    _uv = std::move(uv);
    Changed();
}

void Mesh::SetSubMeshCount(int count)
{
    // A negative count is taken as 0, before the cast could turn it into a huge size.
    _subMeshes.resize(size_t(std::max(count, 0)));
    Changed();
}

const std::vector<uint32_t>& Mesh::GetTriangles(int subMesh) const
{
    if (subMesh < 0 || subMesh >= SubMeshCount()) {
        return g_noIndices;
    }
    return _subMeshes[size_t(subMesh)];
}

// All checks run before the first write, so a refused call leaves the mesh as it was.
bool Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh)
{
    if (subMesh < 0) {
        Log::Error("render", Concat("Mesh \"", _name, "\": bad sub-mesh index ", subMesh));
        return false;
    }
    if (indices.size() % 3 != 0) {
        Log::Error("render", Concat("Mesh \"", _name, "\": ", indices.size(), " indices is not a multiple of 3"));
        return false;
    }
    for (uint32_t index : indices) {
        if (index >= _vertices.size()) {
            Log::Error("render", Concat("Mesh \"", _name, "\": triangle index ", index, " out of range (",
                                        _vertices.size(), " vertices)"));
            return false;
        }
    }
    // Setting sub-mesh 3 on a mesh with one grows the list to four; 1 and 2 stay empty.
    if (size_t(subMesh) >= _subMeshes.size()) {
        _subMeshes.resize(size_t(subMesh) + 1);
    }
    _subMeshes[size_t(subMesh)] = std::move(indices);
    Changed();
    return true;
}

// With 2 triangles in sub-mesh 0 and 3 in sub-mesh 1, triangle 3 here is the second of sub-mesh 1.
std::vector<uint32_t> Mesh::Triangles() const
{
    std::vector<uint32_t> all;
    for (const auto& s : _subMeshes) {
        all.insert(all.end(), s.begin(), s.end());
    }
    return all;
}

int Mesh::TriangleCount() const
{
    size_t count = 0;
    for (const auto& s : _subMeshes) {
        count += s.size() / 3;
    }
    return int(count);
}

void Mesh::RecalculateBounds()
{
    if (_vertices.empty()) {
        _bounds = {};
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box unless the mesh
    // reaches it.
    Vector3 mn = _vertices[0];
    Vector3 mx = _vertices[0];
    for (const Vector3& v : _vertices) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    _bounds.SetMinMax(mn, mx);
}

// Sums the face normals at each vertex, then normalises. For a = (0, 0, 0), b = (0, 1, 0), c = (1,
// 0, 0) the cross product is (0, 0, -1), towards a camera looking along +z. Vertices shared
// between sub-meshes are smoothed across them.
void Mesh::RecalculateNormals()
{
    std::vector<Vector3> normals(_vertices.size(), Vector3(0.0f));
    for (const auto& s : _subMeshes) {
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            const Vector3& a = _vertices[s[i]];
            const Vector3& b = _vertices[s[i + 1]];
            const Vector3& c = _vertices[s[i + 2]];
            // Left-handed, clockwise front faces: (b - a) x (c - a) points out of the front.
            const Vector3 n = glm::cross(b - a, c - a); // length = 2 × area: area weighting
            normals[s[i]] += n;
            normals[s[i + 1]] += n;
            normals[s[i + 2]] += n;
        }
    }
    for (Vector3& n : normals) {
        const float len = glm::length(n);
        // A vertex with no triangle, or whose face normals cancel out, gets straight up instead of
        // a division by zero.
        n = len > 0.0f ? n / len : Vector3(0, 1, 0);
    }
    _normals = std::move(normals);
    Changed();
}

int Mesh::AddBlendShape(std::string name, std::vector<Vector3> deltaVertices, std::vector<Vector3> deltaNormals)
{
    if (deltaVertices.size() != _vertices.size() || (!deltaNormals.empty() && deltaNormals.size() != _vertices.size())) {
        Log::Error("render", Concat("Mesh \"", _name, "\": blend shape \"", name, "\" has ", deltaVertices.size(),
                                    " position and ", deltaNormals.size(), " normal deltas for ", _vertices.size(),
                                    " vertices"));
        return -1;
    }
    _blendShapes.push_back({std::move(name), std::move(deltaVertices), std::move(deltaNormals)});
    Changed();
    return BlendShapeCount() - 1;
}

// The pointer leads into the vector, so adding or clearing shapes can invalidate it.
const BlendShape* Mesh::GetBlendShape(int index) const
{
    return index >= 0 && index < BlendShapeCount() ? &_blendShapes[size_t(index)] : nullptr;
}

// Names need not be unique; the first match wins.
int Mesh::GetBlendShapeIndex(std::string_view name) const
{
    for (int i = 0; i < BlendShapeCount(); ++i) {
        if (_blendShapes[size_t(i)].name == name) {
            return i;
        }
    }
    return -1;
}

void Mesh::ClearBlendShapes()
{
    _blendShapes.clear();
    Changed();
}

void Mesh::EvaluateBlendShapes(std::span<const float> weights, std::vector<Vector3>& vertices,
                               std::vector<Vector3>& normals) const
{
    vertices = _vertices;
    const bool withNormals = HasNormals();
    normals = withNormals ? _normals : std::vector<Vector3>();
    bool normalsMoved = false;
    // Surplus weights are ignored, and shapes without a weight do not contribute.
    const size_t count = std::min(weights.size(), _blendShapes.size());
    for (size_t s = 0; s < count; ++s) {
        // Weight 25 gives 0.25, so a delta of (0, 2, 0) lifts the vertex by 0.5; 150 counts as
        // 100.
        const float w = Mathf::Clamp(weights[s], 0.0f, 100.0f) / 100.0f;
        if (w == 0.0f) {
            continue;
        }
        const BlendShape& shape = _blendShapes[s];
        for (size_t i = 0; i < vertices.size(); ++i) {
            vertices[i] += shape.deltaVertices[i] * w;
        }
        if (withNormals && !shape.deltaNormals.empty()) {
            normalsMoved = true;
            for (size_t i = 0; i < normals.size(); ++i) {
                normals[i] += shape.deltaNormals[i] * w;
            }
        }
    }
    // Without normal deltas the base normals go out exactly as stored, even if they are not unit
    // length.
    if (normalsMoved) {
        for (Vector3& n : normals) {
            const float len = glm::length(n);
            if (len > 0.0f) {
                n /= len;
            }
        }
    }
}

void Mesh::Clear()
{
    _vertices.clear();
    _normals.clear();
    _uv.clear();
    // Leaves one empty sub-mesh, as in a new mesh.
    _subMeshes.assign(1, {});
    _bounds = {};
    _blendShapes.clear();
    Changed();
}

} // namespace voralind
