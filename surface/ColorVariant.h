// ColorVariant: one colour choice of a palette picker.
#pragma once

#include "platform/Core.h"
#include "platform/UI.h"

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
