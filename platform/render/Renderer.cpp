/*
 * Keeps the material slots and, in step with them, one flag per slot for a private copy. The
 * shared setters clear flags, while Materials copies the unflagged slots on demand and flags them.
 */
#include "platform/render/Renderer.h"

namespace voralind {

// The new slots point at the source's materials, its private copies included, so every flag starts
// false.
Renderer::Renderer(const Renderer& other)
    : Component(other), _materials(other._materials), _isOwnCopy(other._materials.size(), false),
      _sortingOrder(other._sortingOrder)
{
}

void Renderer::SetSharedMaterial(MaterialPtr material)
{
    if (_materials.empty()) {
        _materials.resize(1);
        _isOwnCopy.resize(1);
    }
    _materials[0] = std::move(material);
    _isOwnCopy[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials)
{
    _materials = std::move(materials);
    _isOwnCopy.assign(_materials.size(), false);
}

MaterialPtr Renderer::Material()
{
    if (_materials.empty() || !_materials[0]) {
        return nullptr;
    }
    // This copies all slots, not just the first.
    return Materials()[0];
}

const std::vector<MaterialPtr>& Renderer::Materials()
{
    for (size_t i = 0; i < _materials.size(); ++i) {
        if (_materials[i] && !_isOwnCopy[i]) {
            auto copy = std::make_shared<voralind::Material>(*_materials[i]);
            copy->SetName(_materials[i]->Name() + " (Instance)");
            _materials[i] = std::move(copy);
            _isOwnCopy[i] = true;
        }
    }
    return _materials;
}

void Renderer::SetMaterial(MaterialPtr material)
{
    SetSharedMaterial(std::move(material));
    // Comes after SetSharedMaterial, which clears the flag; a null slot stays unflagged.
    _isOwnCopy[0] = _materials[0] != nullptr;
}

} // namespace voralind
