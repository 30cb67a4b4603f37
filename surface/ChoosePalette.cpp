#include "surface/ChoosePalette.h"

namespace voralind {

void ChoosePalette::OnPaletteClick(int /*palette_id*/) { GameObject().SetActive(false); }

void ChoosePalette::OnBackClick() { GameObject().SetActive(false); }

void ChoosePalette::ToolsClick()
{
    if (SceneObject* b = brushes.Get()) {
        b->SetActive(true);
    }
    GameObject().SetActive(false);
}

} // namespace voralind
