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

class Camera;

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

    // Level of detail
    // A lighter version of the mesh, with the same blend shapes by index, drawn instead
    // while the renderer spans at most maxPixels on its camera's screen: small triangles
    // cost a rasteriser far more for each pixel they cover than big ones. Hit tests and
    // baking always use the shared mesh. A mesh whose shapes do not match is refused with
    // a warning; null clears it.
    void SetLodMesh(MeshPtr mesh, float maxPixels);
    const MeshPtr& LodMesh() const { return _lodMesh; }
    float LodMaxPixels() const { return _lodMaxPixels; }
    // Whether a draw that spans that many pixels takes the light mesh.
    bool DrawsLodMesh(float pixelsAcross) const { return _lodMesh && pixelsAcross <= _lodMaxPixels; }
    // Whether this camera draws the light mesh: by the span of the shared mesh's bounds
    // (their enclosing ball) on its screen.
    bool DrawsLodMesh(const Camera& camera) const;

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
    MeshPtr _lodMesh;
    float _lodMaxPixels = 0.0f;
    mutable std::vector<float> _weights;
    uint64_t _shapeVersion = 1;
};

} // namespace voralind
