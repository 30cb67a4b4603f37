// Renderer: the base of components that put something on screen. It holds the
// materials (one per sub-mesh); the GPU backend finds renderers among the engine's
// components and draws the enabled ones of active objects. Without a backend they are
// plain data and draw nothing.
//
// Materials: SharedMaterial() is what was assigned, shared with everyone who holds it.
// Material() gives this renderer's own copy, made the first time it is asked for (named
// "<name> (Instance)") and kept from then on; assigning a shared material drops it.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"

#include <memory>
#include <vector>

namespace voralind {

class Renderer : public Component {
public:
    // Shared materials
    MaterialPtr SharedMaterial() const { return _materials.empty() ? nullptr : _materials[0]; }
    void SetSharedMaterial(MaterialPtr material);
    const std::vector<MaterialPtr>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials);

    // Own materials
    // This renderer's own copy of its first material (null when it has none).
    MaterialPtr Material();
    // Own copies of every material.
    const std::vector<MaterialPtr>& Materials();
    // Makes material this renderer's own first material, without copying it.
    void SetMaterial(MaterialPtr material);

    // Drawing order among renderers the backend sorts (sprites, transparent objects).
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

protected:
    Renderer() = default;
    Renderer(const Renderer& other); // copies share the materials and make their own copies anew

private:
    std::vector<MaterialPtr> _materials;
    std::vector<bool> _isOwnCopy; // per slot: the slot holds this renderer's own copy
    int _sortingOrder = 0;
};

} // namespace voralind
