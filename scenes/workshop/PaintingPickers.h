// The painting screen's pickers: a button showing the instrument in hand opens the
// instrument picker (the brushes and stamps of an instrument list), a palette button
// opens the palette picker (the palettes of a palette list, each refilling the colour
// strip). Both open as a card over the lower screen and close on a choice.
//
//   BuildPaintingPickers(engine, paintingPanel, painter, strip);
#pragma once

namespace voralind {

class ColorsSlider;
class Engine;
class PaintingCameraGod;
class SceneObject;

// Instruments from "PaintingInstruments", palettes from "Palettes" (assets/Data/...).
void BuildPaintingPickers(Engine& engine, SceneObject& panel, PaintingCameraGod* painter, ColorsSlider* strip);

} // namespace voralind
