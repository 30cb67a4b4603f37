/*
 * Answers casts and bounds queries from the collider's mesh, with the hierarchy made lazily. Both
 * Bvh and RaycastLocal go through CurrentBvh, which compares the mesh's id and version with those
 * the cached hierarchy carries, so a changed mesh is noticed at the next use.
 */
#include "platform/physics/MeshCollider.h"

namespace voralind {

void MeshCollider::SetSharedMesh(MeshPtr mesh)
{
    _mesh = std::move(mesh);
    // With no old tree to refit from, the next use builds afresh.
    _bvh.reset();
}

std::shared_ptr<const MeshBvh> MeshCollider::Bvh() const
{
    CurrentBvh();
    return _bvh;
}

const MeshBvh* MeshCollider::CurrentBvh() const
{
    if (!_mesh) {
        _bvh.reset();
        return nullptr;
    }
    if (!_bvh || _bvh->MeshId() != _mesh->Id() || _bvh->MeshVersion() != _mesh->Version()) {
        // A rebaked plate has the same triangles in a new shape: refit, do not rebuild.
        std::shared_ptr<const MeshBvh> refit = _bvh ? _bvh->Refitted(*_mesh) : nullptr;
        _bvh = refit ? std::move(refit) : std::make_shared<const MeshBvh>(*_mesh);
    }
    return _bvh.get();
}

bool MeshCollider::RaycastLocal(const Vector3& origin, const Vector3& direction, float maxT, RaycastHit& hit) const
{
    const MeshBvh* bvh = CurrentBvh(); // no shared_ptr copy: casts are hot
    MeshBvhHit h;
    if (!bvh || !bvh->Raycast(origin, direction, 0.0f, maxT, h)) {
        return false;
    }
    hit.distance = h.t;
    hit.normal = h.normal;
    // The weights sum to 1: u = 0.2 and v = 0.3 leave 0.5 for the first vertex.
    hit.barycentricCoordinate = {1.0f - h.u - h.v, h.u, h.v};
    hit.triangleIndex = h.triangle;
    hit.textureCoord = h.textureCoord;
    return true;
}

voralind::Bounds MeshCollider::LocalBounds() const { return _mesh ? _mesh->Bounds() : voralind::Bounds(); }

} // namespace voralind
