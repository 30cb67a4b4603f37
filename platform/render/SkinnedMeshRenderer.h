// SkinnedMeshRenderer: draws a mesh deformed by its blend shapes. The weights (0..100,
// one per blend shape of the mesh, by index) belong to the renderer, not the mesh, so
// several renderers can share one mesh in different shapes. BakeMesh freezes the
// current shape into a static mesh (hit tests use that: see MeshCollider).
#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace voralind {

class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() = default;
    explicit SkinnedMeshRenderer(MeshPtr mesh, MaterialPtr material = nullptr);

    // The shared mesh; may be null. Assigning one keeps the weights of shapes it shares
    // by index and sets the others to 0.
    const MeshPtr& SharedMesh() const { return _mesh; }
    void SetSharedMesh(MeshPtr mesh);

    // Blend-shape weights
    int BlendShapeCount() const { return _mesh ? _mesh->BlendShapeCount() : 0; }
    // The weight of shape index (0 for a bad index, with a warning).
    float GetBlendShapeWeight(int index) const;
    // Sets the weight of shape index, clamped to 0..100; a bad index is ignored with a warning.
    void SetBlendShapeWeight(int index, float weight);
    const std::vector<float>& BlendShapeWeights() const { return _weights; }
    // Bumped by every weight or mesh change, so the GPU backend redeforms only then.
    uint64_t ShapeVersion() const { return _shapeVersion; }

    // Baking
    // Replaces mesh's contents with the current deformed shape (mesh-local space): its
    // vertices and normals, the texture coordinates and sub-meshes, no blend shapes.
    void BakeMesh(Mesh& mesh) const;
    // The current deformed shape as a new static mesh (an empty one when there is no mesh).
    MeshPtr BakeMesh() const;

    std::unique_ptr<Component> Clone() const override
    {
        return std::unique_ptr<Component>(new SkinnedMeshRenderer(*this));
    }

protected:
    SkinnedMeshRenderer(const SkinnedMeshRenderer&) = default;

private:
    void SyncWeights() const; // sizes _weights to the mesh's shape count

    MeshPtr _mesh;
    mutable std::vector<float> _weights;
    uint64_t _shapeVersion = 1;
};

} // namespace voralind
