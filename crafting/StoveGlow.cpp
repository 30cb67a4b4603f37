/*
 * Holds a list of tinted targets, each with its own gradient, and recolours them when the clamped
 * gauge value changes. Without a stove the glow is 0.
 */
#include "crafting/StoveGlow.h"

#include "platform/Core.h"

namespace voralind {

void StoveGlow::AddGlowMaterial(MaterialPtr material, Gradient colors)
{
    if (material) {
        // Coloured on adding, because LateUpdate skips unchanged values and might not reach a new
        // target for a long time.
        material->SetColor("_Color", colors.Evaluate(_glow));
        _targets.push_back({std::move(material), {}, std::move(colors)});
    }
}

void StoveGlow::AddGaugeImage(Image* image, Gradient colors)
{
    if (image) {
        image->SetColor(colors.Evaluate(_glow));
        _targets.push_back({nullptr, Ref<Image>(image), std::move(colors)});
    }
}

void StoveGlow::LateUpdate()
{
    const StoveDoor* stove = _stove.Get();
    const float glow = stove ? Mathf::Clamp01(stove->GaugeValue()) : 0.0f;
    if (glow == _glow) {
        return;
    }
    _glow = glow;
    for (Tinted& target : _targets) {
        const Color color = target.colors.Evaluate(glow);
        // A target holds either a material or an image; an image that no longer exists is passed
        // over.
        if (target.material) {
            target.material->SetColor("_Color", color);
        } else if (Image* image = target.image.Get()) {
            image->SetColor(color);
        }
    }
}

} // namespace voralind
