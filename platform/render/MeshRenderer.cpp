/*
 * Builds a renderer from a mesh and an optional first material.
 */
#include "platform/render/MeshRenderer.h"

namespace voralind {

MeshRenderer::MeshRenderer(MeshPtr mesh, MaterialPtr material) : _mesh(std::move(mesh))
{
    // A null material assigns nothing.
    if (material) {
        SetSharedMaterial(std::move(material));
    }
}

} // namespace voralind
