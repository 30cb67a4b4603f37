// MeshCollider: a collider made of a mesh's triangles (both sides hit), following its
// object's transform. Casts go through a bounding-volume hierarchy that follows the mesh
// when it changes (a new mesh, or a new version of the same one): refitted when the
// triangles are the same, built afresh otherwise. Hits carry the
// texture coordinate interpolated from the mesh's texture coordinates.
#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/MeshBvh.h"
#include "platform/render/Mesh.h"

#include <memory>

namespace voralind {

class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    explicit MeshCollider(MeshPtr mesh) : _mesh(std::move(mesh)) {}

    const MeshPtr& SharedMesh() const { return _mesh; }
    void SetSharedMesh(MeshPtr mesh);

    // The hierarchy for the current mesh, built now if it is out of date (null without a mesh).
    std::shared_ptr<const MeshBvh> Bvh() const;

    std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new MeshCollider(*this)); }

protected:
    MeshCollider(const MeshCollider&) = default;
    bool RaycastLocal(const Vector3& origin, const Vector3& direction, float maxT, RaycastHit& hit) const override;
    voralind::Bounds LocalBounds() const override;

private:
    // The current hierarchy (rebuilt here when out of date); null without a mesh.
    const MeshBvh* CurrentBvh() const;

    MeshPtr _mesh;
    mutable std::shared_ptr<const MeshBvh> _bvh; // shared with copies until their mesh changes
};

} // namespace voralind
