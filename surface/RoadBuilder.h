// RoadBuilder: the line mesh of one pattern, a ribbon along its curve that the player
// sees and the scoring ray hits (its object is on the "Pattern" layer). The ribbon is
// built in the object's own space, 2 × RoadWidth wide and Thickness deep below its top;
// its texture scrolls along the curve at 0.9 texture lengths per second.
//
// Sub-meshes: 0 top, 1 underside, 2 sides. Texture coordinates across the top run 0..1,
// along it the curve parameter. Rebuilt only when a template is set up (PathUpdated).
#pragma once

#include "platform/Core.h"
#include "platform/Path.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "surface/IResettable.h"
#include "surface/UpdateType.h"

#include <memory>

namespace voralind {

class RoadBuilder : public Component, public IResettable {
public:
    // Rebuilds the mesh from the current curve (both update types rebuild alike).
    void PathUpdated(UpdateType updateType);
    // Drapes the curve onto the plate: every control point (anchors and controls) moves
    // to where a ray from it along direction (at most 10 units) hits the plate layer,
    // 1/64 unit back towards its start; points whose ray misses stay. Then rebuilds.
    void ReAdjustPosition(Vector3 direction);

    // Authoring
    // Puts every control point at y = 0 and rebuilds.
    void ResetYPosition();
    // Back to a short default curve at the object's position; rebuilds.
    void Reset() override;

    // Properties
    float RoadWidth() const { return _roadWidth; }
    void SetRoadWidth(float width) { _roadWidth = width; }
    float Thickness() const { return _thickness; }
    void SetThickness(float thickness) { _thickness = thickness; }
    void SetRoadMaterial(MaterialPtr material) { _roadMaterial = std::move(material); }
    void SetUndersideMaterial(MaterialPtr material) { _undersideMaterial = std::move(material); }
    void SetFlattenSurface(bool flatten) { _flattenSurface = flatten; }
    void SetTextureTiling(float tiling) { _textureTiling = tiling; }
    const MeshPtr& GetMesh() const { return _mesh; }
    float TextureOffset() const { return _offset; }

    static constexpr float ScrollSpeed = 0.9f; // texture lengths per second
    static constexpr float TilingPerUnit = 20.0f;

protected:
    void Update() override;

private:
    float GetTiling() const;
    void CreateRoadMesh();

    float _roadWidth = 0.4f;
    Ref<PathCreator> _creator;
    std::shared_ptr<const VertexPath> _path;
    float _thickness = 0.15f;
    bool _flattenSurface = false; // authored, not used by the mesh
    float _textureTiling = 1.0f;  // authored, not used by the mesh
    MaterialPtr _roadMaterial;
    MaterialPtr _undersideMaterial;
    Ref<SceneObject> _meshHolder;
    Ref<MeshRenderer> _meshRenderer;
    Ref<MeshCollider> _meshCollider;
    MeshPtr _mesh;
    float _offset = 0.0f;
};

} // namespace voralind
