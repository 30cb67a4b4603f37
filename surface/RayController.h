// RayController: snapping and scoring of strokes against the pattern being traced.
// Every drawing frame it casts the instrument's ray: over the pattern line the stroke
// is pulled onto the curve and passes its points; beside the line it costs stars (about
// 0.01 per 0.005 world units); arriving on or leaving the line breaks the stroke so that
// no stamp joins across the line's edge. A stamp pattern's touch, on its spot's outline
// or beside it, snaps to the spot and is never charged. Owned by the painter.
#pragma once

#include "platform/Core.h"

#include <cstdint>

namespace voralind {

class IDrawPatternGameController;
class PaintingCameraGod;
class ToolController;

class RayController {
public:
    enum class Mistakes : int32_t {
        Color = 0,   // painting a pattern in a colour other than its palette colour
        Pattern = 1, // drawing beside the pattern line
    };

    // The ray that means "draw nothing this frame" (the painter tests origin x > 1500).
    static Ray NoDrawRay() { return Ray(Vector3(2000.0f, 0.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f)); }
    static bool IsNoDraw(const Ray& ray) { return ray.origin.x > 1500.0f; }

    // The ray to draw with this frame (snapped, scored), or the no-draw ray.
    Ray CheckRay(Vector3 prev_location);
    // Charges a mistake for the stroke piece ending at prev_location (see the top).
    void MistakeCount(Mistakes mistake, Vector3 prev_location);

    // The running score, reset to 3 by the read: each stage reads it once, when it ends.
    float Stars();
    // The running score without resetting it.
    float CurrentStars() const { return _stars; }
    // Gives back the penalty of the stroke being undone.
    void Undo();
    // A new stroke begins: its penalty starts at zero.
    void StoredMistakeUpdate() { _mistakeStored = 0.0f; }
    float MistakeStored() const { return _mistakeStored; }

    // Properties
    IDrawPatternGameController* PatternGame() const { return _patternGame.Get(); }
    void SetPatternGame(IDrawPatternGameController* game) { _patternGame = game; }
    voralind::ToolController* ToolController() const { return _toolContoller.Get(); }
    void SetToolController(voralind::ToolController* controller) { _toolContoller = controller; }
    Color BrushColor() const { return _brushColor; }
    void SetBrushColor(Color color) { _brushColor = color; }
    voralind::PaintingCameraGod* PaintingCameraGod() const { return _paintingCameraGod.Get(); }
    void SetPaintingCameraGod(voralind::PaintingCameraGod* painter) { _paintingCameraGod = painter; }

    static constexpr float StartStars = 3.0f;

private:
    Ray BreakStroke(Vector3 prev_location);
    // Towards the stamp spot snapped from hitpoint, passing it (a stamp pattern is current).
    Ray StampRay(const Ray& ray, Vector3 hitpoint);
    bool CountsColorMistake() const;

    Ref<IDrawPatternGameController> _patternGame;
    Ref<voralind::ToolController> _toolContoller;
    Vector3 _lastLocation{0.0f};
    bool _isLastPattern = false;
    float _stars = StartStars;
    float _mistakeStored = 0.0f;
    Color _brushColor = Color::White();
    Ref<voralind::PaintingCameraGod> _paintingCameraGod;
};

} // namespace voralind
