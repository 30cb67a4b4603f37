/*
 * Reads a colour from the first child's image and switches the object's own image on or off.
 */
#include "surface/ColorVariant.h"

#include "platform/Core.h"

namespace voralind {

Color ColorVariant::Color() const
{
    const auto& children = GameObject().Children();
    if (!children.empty()) {
        if (const Image* image = children.front()->GetComponent<Image>()) {
            return image->Color();
        }
    }
    // The namespace is needed because inside this class Color names the method.
    return voralind::Color::White();
}

void ColorVariant::Activate()
{
    if (Image* image = selfImage.Get()) {
        image->SetEnabled(true);
    }
}

void ColorVariant::Disable()
{
    if (Image* image = selfImage.Get()) {
        image->SetEnabled(false);
    }
}

} // namespace voralind
