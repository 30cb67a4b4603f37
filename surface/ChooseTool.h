// ChooseTool: the instrument picker; a choice goes to the painter and the picker closes.
#pragma once

#include "data/InstrumentsListSO.h"
#include "platform/Core.h"
#include "surface/PaintingCameraGod.h"

namespace voralind {

class ChooseTool : public Component {
public:
    // The painter takes item tool_id of toolsArray (logged and ignored when out of range).
    void OnToolClick(int tool_id);
    void OnBackClick();
    void PaletteClick(); // closes, opens the palette picker

    const InstrumentsListSO* toolsArray = nullptr; // authored
    Ref<PaintingCameraGod> cameraGod;
    Ref<SceneObject> palette;
};

} // namespace voralind
