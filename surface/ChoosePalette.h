// ChoosePalette: the palette picker; a choice refills the colour strip with that
// palette's colours and the picker closes; it also closes going back, or opens the
// instrument picker.
#pragma once

#include "data/ColorsListSO.h"
#include "platform/Core.h"

#include <vector>

namespace voralind {

class ColorsSlider;

class ChoosePalette : public Component {
public:
    // Palette palette_id of palettes onto the strip (logged and ignored when out of range); closes.
    void OnPaletteClick(int palette_id);
    void OnBackClick();
    void ToolsClick(); // opens brushes, closes itself

    std::vector<Color> colorsArray; // authored; the chosen palette's colours after a choice
    Ref<SceneObject> brushes;
    const ColorsListSO* palettes = nullptr; // the palettes offered, in button order
    Ref<ColorsSlider> slider;               // the colour strip the choice fills
};

} // namespace voralind
