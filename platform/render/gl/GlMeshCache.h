// GlMeshCache: the GPU mirror of meshes, keyed by Mesh::Id() and rebuilt when the mesh's
// Version() changes; skinned mesh renderers get their own deformed copy, rebuilt when
// their blend-shape weights or their mesh change. Vertices are interleaved position,
// normal, texture coordinate; every sub-mesh's indices sit in one index buffer.
//
// Entries whose mesh is gone (or whose skinned renderer was not drawn through three
// sweeps) are freed by Sweep(). Needs the GL context current for every call.
#pragma once

#include "platform/render/Mesh.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace voralind {

class SkinnedMeshRenderer;

struct GlMesh {
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    struct Range {
        GLsizei count = 0;
        size_t offsetBytes = 0;
    };
    std::vector<Range> subMeshes;
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache() = default;
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The GPU copy of a static mesh; null for a mesh without vertices or triangles.
    const GlMesh* Get(const MeshPtr& mesh);
    // The GPU copy of a skinned renderer's current shape, of its shared mesh or of its
    // light one (each kept, so a renderer changing between them deforms neither again).
    const GlMesh* Get(const SkinnedMeshRenderer& renderer, bool lod = false);

    // Frees what is no longer drawn; call once per frame.
    void Sweep();
    void Release();
    // The context is gone with its buffers: drop the names without GL calls; meshes go
    // up again from their vertices the next time they are drawn.
    void Forget();

    // Binds the mesh's buffers and points the vertex attributes at them.
    static void BindVertexLayout(const GlMesh& mesh);

private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        uint64_t meshId = 0;
        uint64_t version = 0;
        std::vector<float> weights; // skinned: the weights it was deformed with
        int idleSweeps = 0; // skinned: sweeps since it was last drawn
        GlMesh gl;
    };

    static void Fill(Entry& entry, const Mesh& mesh, const std::vector<Vector3>& vertices,
                     const std::vector<Vector3>& normals);
    static void Free(Entry& entry);

    std::unordered_map<uint64_t, Entry> _static;
    std::unordered_map<const SkinnedMeshRenderer*, Entry> _skinned[2]; // shared mesh, light mesh
};

} // namespace voralind
