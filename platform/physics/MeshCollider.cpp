#include "platform/physics/MeshCollider.h"

namespace voralind {

void MeshCollider::SetSharedMesh(MeshPtr mesh)
{
    _mesh = std::move(mesh);
    _bvh.reset();
}

std::shared_ptr<const MeshBvh> MeshCollider::Bvh() const
{
    if (!_mesh) {
        _bvh.reset();
        return nullptr;
    }
    if (!_bvh || _bvh->MeshId() != _mesh->Id() || _bvh->MeshVersion() != _mesh->Version()) {
        _bvh = std::make_shared<const MeshBvh>(*_mesh);
    }
    return _bvh;
}

bool MeshCollider::RaycastLocal(Vector3 origin, Vector3 direction, float maxT, RaycastHit& hit) const
{
    const std::shared_ptr<const MeshBvh> bvh = Bvh();
    MeshBvhHit h;
    if (!bvh || !bvh->Raycast(origin, direction, 0.0f, maxT, h)) {
        return false;
    }
    hit.distance = h.t;
    hit.normal = h.normal;
    hit.barycentricCoordinate = {1.0f - h.u - h.v, h.u, h.v};
    hit.triangleIndex = h.triangle;
    hit.textureCoord = Vector2(0.0f);
    if (_mesh->HasUv()) {
        const std::vector<Vector2>& uv = _mesh->Uv();
        hit.textureCoord = uv[h.vertices[0]] * hit.barycentricCoordinate.x + uv[h.vertices[1]] * h.u +
                           uv[h.vertices[2]] * h.v;
    }
    return true;
}

voralind::Bounds MeshCollider::LocalBounds() const { return _mesh ? _mesh->Bounds() : voralind::Bounds(); }

} // namespace voralind
