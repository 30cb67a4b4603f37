/*
 * Keeps vertex and index buffers for the meshes being drawn and refills them when their source
 * changes. Get looks up an entry, compares the stored identity, version and, for blend shapes,
 * weights with the current ones, and calls Fill on a difference. Sweep ages and frees entries, so
 * it must run between passes and not while a pass still holds pointers from Get. Release deletes
 * the buffers with GL calls; Forget only drops their names.
 */
#include "platform/render/gl/GlMeshCache.h"

#include "platform/render/SkinnedMeshRenderer.h"

#include <cstddef>

namespace voralind {
namespace {

// Eight floats per vertex, 32 bytes: position at byte 0, normal at 12, texture coordinate at 24.
// Fill and BindVertexLayout must agree on this.
constexpr GLsizei Stride = 8 * sizeof(float);

// Area-weighted smooth normals for meshes that come without any.
std::vector<Vector3> SmoothNormals(const Mesh& mesh, const std::vector<Vector3>& vertices)
{
    std::vector<Vector3> normals(vertices.size(), Vector3(0.0f));
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const std::vector<uint32_t>& t = mesh.GetTriangles(s);
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            const Vector3 a = vertices[t[i]];
            // The cross product is as long as twice the triangle's area, so summing it
            // unnormalised gives larger triangles more weight.
            const Vector3 n = glm::cross(vertices[t[i + 1]] - a, vertices[t[i + 2]] - a);
            normals[t[i]] += n;
            normals[t[i + 1]] += n;
            normals[t[i + 2]] += n;
        }
    }
    for (Vector3& n : normals) {
        const float len = glm::length(n);
        // A vertex no triangle uses, or whose normals cancel out, has length 0; it gets an upward
        // normal instead of a division by zero.
        n = len > 0.0f ? n / len : Vector3(0.0f, 1.0f, 0.0f);
    }
    return normals;
}

} // namespace

const GlMesh* GlMeshCache::Get(const MeshPtr& mesh)
{
    if (!mesh || mesh->VertexCount() == 0 || mesh->TriangleCount() == 0) {
        return nullptr;
    }
    // Makes an empty entry on first sight, recognised below by its zero buffer name. References
    // into an unordered_map survive later insertions, so the returned pointer holds until the
    // entry is erased.
    Entry& entry = _static[mesh->Id()];
    if (entry.gl.vertexBuffer == 0 || entry.version != mesh->Version()) {
        entry.mesh = mesh;
        entry.meshId = mesh->Id();
        entry.version = mesh->Version();
        Fill(entry, *mesh, mesh->Vertices(), mesh->Normals());
    }
    return &entry.gl;
}

const GlMesh* GlMeshCache::Get(const SkinnedMeshRenderer& renderer, bool lod)
{
    lod = lod && renderer.LodMesh();
    const MeshPtr& mesh = lod ? renderer.LodMesh() : renderer.SharedMesh();
    if (!mesh || mesh->VertexCount() == 0 || mesh->TriangleCount() == 0) {
        return nullptr;
    }
    // Without blend shapes there is nothing to deform, so such renderers share the static copy of
    // the mesh.
    if (mesh->BlendShapeCount() == 0) {
        return Get(mesh);
    }
    Entry& entry = _skinned[lod ? 1 : 0][&renderer];
    entry.idleSweeps = 0;
    const std::vector<float>& weights = renderer.BlendShapeWeights();
    // Keyed by address, so the mesh identity and the weights themselves are compared
    // too: a new renderer may reuse a destroyed one's address.
    if (entry.gl.vertexBuffer == 0 || entry.meshId != mesh->Id() || entry.version != mesh->Version() ||
        entry.weights != weights) {
        entry.mesh = mesh;
        entry.meshId = mesh->Id();
        entry.version = mesh->Version();
        entry.weights = weights;
        std::vector<Vector3> vertices;
        std::vector<Vector3> normals;
        mesh->EvaluateBlendShapes(weights, vertices, normals);
        Fill(entry, *mesh, vertices, normals);
    }
    return &entry.gl;
}

void GlMeshCache::Fill(Entry& entry, const Mesh& mesh, const std::vector<Vector3>& vertices,
                       const std::vector<Vector3>& normals)
{
    // A normal count that differs from the vertex count is treated as having no normals, since the
    // loop below indexes both arrays with the same i.
    const std::vector<Vector3> computed = normals.size() == vertices.size() ? std::vector<Vector3>{}
                                                                            : SmoothNormals(mesh, vertices);
    const std::vector<Vector3>& n = computed.empty() ? normals : computed;
    const std::vector<Vector2>& uv = mesh.Uv();
    const bool hasUv = uv.size() == vertices.size();

    std::vector<float> data;
    data.reserve(vertices.size() * 8);
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vector2 t = hasUv ? uv[i] : Vector2(0.0f);
        data.insert(data.end(), {vertices[i].x, vertices[i].y, vertices[i].z, n[i].x, n[i].y, n[i].z, t.x, t.y});
    }
    std::vector<uint32_t> indices;
    entry.gl.subMeshes.clear();
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const std::vector<uint32_t>& t = mesh.GetTriangles(s);
        // The offset is taken before the indices are appended. Sub-meshes of 6 and 3 indices get
        // byte offsets 0 and 24 in a 36-byte buffer.
        entry.gl.subMeshes.push_back({GLsizei(t.size()), indices.size() * sizeof(uint32_t)});
        indices.insert(indices.end(), t.begin(), t.end());
    }

    if (!entry.gl.vertexBuffer) {
        glGenBuffers(1, &entry.gl.vertexBuffer);
        glGenBuffers(1, &entry.gl.indexBuffer);
    }
    glBindBuffer(GL_ARRAY_BUFFER, entry.gl.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.gl.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
}

void GlMeshCache::BindVertexLayout(const GlMesh& mesh)
{
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glDisableVertexAttribArray(3);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<const void*>(0));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    // Meshes carry no colours, so attribute 3 is a constant white. Its array must be off, because
    // streamed quads leave it enabled.
    glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
}

void GlMeshCache::Sweep()
{
    for (auto it = _static.begin(); it != _static.end();) {
        if (it->second.mesh.expired()) {
            Free(it->second);
            it = _static.erase(it);
        } else {
            ++it;
        }
    }
    // A renderer's copy goes after three sweeps without a draw: a capture between two
    // frames sweeps too, and must not cost the frame's own copy.
    for (auto& skinned : _skinned) {
        for (auto it = skinned.begin(); it != skinned.end();) {
            // Get sets the count back to 0, so it reads 1, 2, 3 over undrawn sweeps and the third
            // one frees the copy. The key is never dereferenced here, as the renderer may be gone.
            if (++it->second.idleSweeps > 2 || it->second.mesh.expired()) {
                Free(it->second);
                it = skinned.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void GlMeshCache::Forget()
{
    _static.clear();
    for (auto& skinned : _skinned) {
        skinned.clear();
    }
}

void GlMeshCache::Release()
{
    // The destructor makes no GL calls, so buffers are given back only if this runs first with the
    // context current.
    for (auto& [id, entry] : _static) {
        Free(entry);
    }
    for (auto& skinned : _skinned) {
        for (auto& [renderer, entry] : skinned) {
            Free(entry);
        }
        skinned.clear();
    }
    _static.clear();
}

void GlMeshCache::Free(Entry& entry)
{
    // Both buffers are generated together, so the vertex buffer's name stands for the pair.
    if (entry.gl.vertexBuffer) {
        glDeleteBuffers(1, &entry.gl.vertexBuffer);
        glDeleteBuffers(1, &entry.gl.indexBuffer);
    }
    entry.gl = GlMesh{};
}

} // namespace voralind
