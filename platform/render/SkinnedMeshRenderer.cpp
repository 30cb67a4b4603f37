/*
 * Keeps one weight per blend shape and turns the shared mesh plus those weights into a static mesh
 * on request. Weight access first fits the list to the mesh's present shape count, and weight or
 * mesh changes raise the shape version. The light mesh serves only the level-of-detail choice and
 * plays no part in baking.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace voralind {

SkinnedMeshRenderer::SkinnedMeshRenderer(MeshPtr mesh, MaterialPtr material) : _mesh(std::move(mesh))
{
    if (material) {
        SetSharedMaterial(std::move(material));
    }
    SyncWeights();
}

void SkinnedMeshRenderer::SetSharedMesh(MeshPtr mesh)
{
    _mesh = std::move(mesh);
    SyncWeights();
    ++_shapeVersion;
}

void SkinnedMeshRenderer::SetLodMesh(MeshPtr mesh, float maxPixels)
{
    // Weights are matched to shapes by index, so both meshes need the same count; without a shared
    // mesh, a light one is refused too.
    if (mesh && (!_mesh || mesh->BlendShapeCount() != _mesh->BlendShapeCount())) {
        Log::Warning("render", Concat("SetLodMesh: \"", mesh->Name(), "\" has ", mesh->BlendShapeCount(),
                                      " blend shapes, the mesh of ", Name(), " ", BlendShapeCount(),
                                      ": it is not used"));
        mesh = nullptr;
    }
    _lodMesh = std::move(mesh);
    _lodMaxPixels = _lodMesh ? maxPixels : 0.0f;
}

bool SkinnedMeshRenderer::DrawsLodMesh(const Camera& camera) const
{
    if (!_lodMesh || !_mesh) {
        return false;
    }
    const Bounds bounds = _mesh->Bounds();
    const Matrix4x4 model = GetTransform().LocalToWorldMatrix();
    // With w = 1 the centre takes the object's translation; the extents below use w = 0, so only
    // rotation and scale affect the radius. Extents (3, 4, 0) at scale 2 give a radius of 10.
    const Vector3 centre(model * Vector4(bounds.center, 1.0f));
    const float radius = glm::length(Vector3(model * Vector4(bounds.extents, 0.0f)));
    return DrawsLodMesh(camera.PixelsAcross(centre, radius));
}

// Const because readers call it too, hence the mutable list. Going from 3 shapes to 5 keeps three
// weights and adds two zeros; going to 2 drops the third for good.
void SkinnedMeshRenderer::SyncWeights() const
{
    // Shapes are added to a shared mesh after renderers hold it; new ones start at 0.
    _weights.resize(size_t(BlendShapeCount()), 0.0f);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const
{
    SyncWeights();
    if (index < 0 || index >= int(_weights.size())) {
        Log::Warning("render", Concat("GetBlendShapeWeight: no blend shape ", index, " (", _weights.size(),
                                      " shapes) on ", Name()));
        return 0.0f;
    }
    return _weights[size_t(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight)
{
    SyncWeights();
    if (index < 0 || index >= int(_weights.size())) {
        Log::Warning("render", Concat("SetBlendShapeWeight: no blend shape ", index, " (", _weights.size(),
                                      " shapes) on ", Name()));
        return;
    }
    // A weight of 130 is stored as 100. The version rises even when the stored value stays the
    // same.
    _weights[size_t(index)] = Mathf::Clamp(weight, 0.0f, 100.0f);
    ++_shapeVersion;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& mesh) const
{
    SyncWeights();
    if (!_mesh) {
        mesh.Clear();
        return;
    }
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    _mesh->EvaluateBlendShapes(_weights, vertices, normals);
    // Copy the source's shape in one piece, then swap in the deformed vertex data.
    const Mesh& source = *_mesh;
    // The output must not be the shared mesh itself: the texture coordinates and triangles are
    // read from the source after this clear.
    mesh.Clear();
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.SetUv(source.Uv());
    mesh.SetSubMeshCount(source.SubMeshCount());
    for (int i = 0; i < source.SubMeshCount(); ++i) {
        mesh.SetTriangles(source.GetTriangles(i), i);
    }
}

MeshPtr SkinnedMeshRenderer::BakeMesh() const
{
    auto mesh = std::make_shared<Mesh>(_mesh ? _mesh->Name() + " (Baked)" : std::string("Baked"));
    BakeMesh(*mesh);
    return mesh;
}

} // namespace voralind
