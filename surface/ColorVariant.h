// ColorVariant: one colour choice of a palette picker.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

namespace voralind {

class ColorVariant : public Component {
public:
    // The colour of the image on its first child (white without one).
    voralind::Color Color() const;
    void Activate(); // its own image on
    void Disable();  // its own image off

    Ref<Image> selfImage; // authored
    voralind::Color color = voralind::Color::White();
};

} // namespace voralind
