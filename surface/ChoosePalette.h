// ChoosePalette: the palette picker; it closes on a choice or going back, or opens the
// instrument picker.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

#include <vector>

namespace voralind {

class ChoosePalette : public Component {
public:
    void OnPaletteClick(int palette_id);
    void OnBackClick();
    void ToolsClick(); // opens brushes, closes itself

    std::vector<Color> colorsArray; // authored
    Ref<SceneObject> brushes;
};

} // namespace voralind
