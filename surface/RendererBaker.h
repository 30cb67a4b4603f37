// RendererBaker: makes the molded plate hit-testable. BuildOnce freezes the skinned
// mesh's current shape (its blend-shape weights from molding and rim shaping) into a
// static mesh and gives it to the plate's mesh collider, so ray casts hit the shape the
// player made and return texture coordinates on it.
#pragma once

#include "platform/Core.h"
#include "platform/Physics.h"
#include "platform/Render.h"

namespace voralind {

class RendererBaker : public Component {
public:
    // Bakes now (again on every call). A plain-mesh object gives its collider its mesh.
    void BuildOnce();

    bool IsEmptyRenderer() const { return _isEmptyRenderer; }
    void SetIsEmptyRenderer(bool empty) { _isEmptyRenderer = empty; }
    // The baked mesh (null before BuildOnce or for a plain mesh).
    const MeshPtr& BakedMesh() const { return _mesh; }

private:
    bool _isEmptyRenderer = false; // authored: a plain mesh instead of a skinned one
    Ref<SkinnedMeshRenderer> _renderer;
    Ref<MeshCollider> _collider;
    MeshPtr _mesh;
};

} // namespace voralind
