/*
 * Copies the chosen palette's colours into colorsArray, passes them to the strip, and deactivates
 * the picker whichever way it is left.
 */
#include "surface/ChoosePalette.h"

#include "platform/Core.h"
#include "surface/ColorsSlider.h"

namespace voralind {

void ChoosePalette::OnPaletteClick(int palette_id)
{
    // Numbers start at 0, so with three palettes 3 is refused; an unset list is refused too.
    if (!palettes || palette_id < 0 || palette_id >= int(palettes->Items().size())) {
        Log::Warning("surface", Concat("No palette number ", palette_id));
    } else {
        colorsArray = palettes->Item(palette_id)->ColorsList();
        if (ColorsSlider* strip = slider.Get()) {
            strip->SetPalette(colorsArray);
        }
    }
    GameObject().SetActive(false);
}

void ChoosePalette::OnBackClick() { GameObject().SetActive(false); }

void ChoosePalette::ToolsClick()
{
    if (SceneObject* b = brushes.Get()) {
        b->SetActive(true);
    }
    GameObject().SetActive(false);
}

} // namespace voralind
