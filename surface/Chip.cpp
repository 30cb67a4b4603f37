#include "surface/Chip.h"

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace voralind {

void Chip::ChangeColor()
{
    if (auto* renderer = GetComponentInChildren<MeshRenderer>(true)) {
        if (MaterialPtr material = renderer->SharedMaterial()) {
            material->SetColor("_Albedo", _color);
        }
    }
}

void Chip::ResetFlags()
{
    on_segment = false;
    on_plate = false;
    drawing = false;
}

} // namespace voralind
