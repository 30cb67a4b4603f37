// PatternWorker: completes a traced pattern. A line is drawn along its whole curve with
// the current instrument (one world unit per second, with full symmetry); a fillable
// outline is then flood-filled with its palette colour from one seed per symmetry
// segment; a stamp spot is not drawn at all. Made by the tracing game, which it hands
// back to through LoadNext() or, after a fill, AfterFillComplete().
#pragma once

#include "platform/Core.h"
#include "surface/Pattern.h"
#include "surface/PixelPoint.h"

#include <memory>
#include <vector>

namespace voralind {

class FillTexture;
class IDrawPatternGameController;
class PaintingCameraGod;
class PatternHolder;
class SceneObject;

class PatternWorker {
public:
    // All three are kept for the worker's life; routines run on parentBehaviour.
    PatternWorker(PaintingCameraGod* cameraGod, IDrawPatternGameController* drawPatternGameController,
                  Component* parentBehaviour);

    // The completion of pattern (one step per frame): start it on a component. Lines are
    // drawn in opaque black in a relief holder, in color in a colour holder.
    Routine CompletePattern(PatternHolder* patternHolder, Pattern pattern, Color color);

    // The fill's seed texels in a width × height copy of the colour texture: one per
    // symmetry segment, at 360 / segmentsCount degree steps around the plate from the
    // pattern's centre, where a ray from 3 units above the plate hits it.
    static std::vector<PixelPoint> FillSeeds(Vector3 centre, SceneObject& plate, int segmentsCount, int width,
                                             int height);
    // The side of the CPU copy the fill works on.
    static constexpr int FillSize = 512;

private:
    void FillPattern(PatternHolder& patternHolder, const Pattern& pattern);

    Ref<PaintingCameraGod> _cameraGod;
    Ref<IDrawPatternGameController> _drawPatternGameController;
    Ref<Component> _parentBehaviour;
    std::shared_ptr<FillTexture> _fill; // the last fill's CPU copy (shown on the plate while it runs)
};

} // namespace voralind
