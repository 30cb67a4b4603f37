/*
 * Copies the two animated values into the overlay's material every frame, once Start has found
 * one.
 */
#include "crafting/BlurScaler.h"

#include "platform/Core.h"
#include "platform/Render.h"

namespace voralind {

void BlurScaler::Start()
{
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    material = renderer ? renderer->Material() : nullptr;
    if (!material) {
        Log::Warning("camera", Concat("No blur material on ", Name()));
    }
}

void BlurScaler::Update()
{
    if (material) {
        material->SetFloat(AlphaProperty, _alpha);
        material->SetFloat(BlurProperty, _blurValue);
    }
}

// Changes the stored values only; the material receives the zeros at the next Update.
void BlurScaler::RefreshBlur()
{
    _blurValue = 0.0f;
    _alpha = 0.0f;
}

} // namespace voralind
