// MeshRenderer: draws a static mesh with its materials (material i for sub-mesh i).
#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

#include <memory>

namespace voralind {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshPtr mesh, MaterialPtr material = nullptr);

    // The shared mesh; may be null.
    const MeshPtr& SharedMesh() const { return _mesh; }
    void SetSharedMesh(MeshPtr mesh) { _mesh = std::move(mesh); }

    std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new MeshRenderer(*this)); }

protected:
    MeshRenderer(const MeshRenderer&) = default;

private:
    MeshPtr _mesh;
};

} // namespace voralind
