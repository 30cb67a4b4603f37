/*
 * Hands the instrument at the chosen index to the painter and deactivates the picker whichever way
 * it is left.
 */
#include "surface/ChooseTool.h"

#include "platform/Core.h"

namespace voralind {

void ChooseTool::OnToolClick(int tool_id)
{
    // An unset list counts as out of range; an unset painter drops the choice without a warning.
    if (!toolsArray || tool_id < 0 || tool_id >= int(toolsArray->Items().size())) {
        Log::Warning("surface", Concat("No instrument number ", tool_id));
    } else if (PaintingCameraGod* painter = cameraGod.Get()) {
        painter->SetTool(toolsArray->Item(tool_id));
    }
    GameObject().SetActive(false);
}

void ChooseTool::OnBackClick() { GameObject().SetActive(false); }

void ChooseTool::PaletteClick()
{
    GameObject().SetActive(false);
    if (SceneObject* p = palette.Get()) {
        p->SetActive(true);
    }
}

} // namespace voralind
