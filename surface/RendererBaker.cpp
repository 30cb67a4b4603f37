/*
 * Gives an object's mesh collider a fixed mesh to be hit on, either the plain renderer's shared
 * mesh or a fresh bake of the skinned one.
 */
#include "surface/RendererBaker.h"

#include "platform/Core.h"
#include "platform/Render.h"

namespace voralind {

void RendererBaker::BuildOnce()
{
    MeshCollider* collider = GetComponent<MeshCollider>();
    if (!collider) {
        Log::Warning("surface", Concat("\"", GameObject().Name(), "\" has no mesh collider to bake into; adding one"));
        collider = GameObject().AddComponent<MeshCollider>();
    }
    _collider = collider;
    if (_isEmptyRenderer) {
        if (auto* plain = GetComponent<MeshRenderer>()) {
            collider->SetSharedMesh(plain->SharedMesh());
        }
        // Leaves before the bake, so _renderer and _mesh are not touched for a plain mesh; a
        // missing MeshRenderer leaves the collider's mesh as it was.
        return;
    }
    SkinnedMeshRenderer* renderer = GetComponent<SkinnedMeshRenderer>();
    if (!renderer) {
        Log::Warning("surface", Concat("\"", GameObject().Name(), "\" has no skinned mesh to bake"));
        return;
    }
    _renderer = renderer;
    _mesh = renderer->BakeMesh();
    _mesh->SetName(GameObject().Name() + " (baked)");
    collider->SetSharedMesh(_mesh);
}

} // namespace voralind
