// PaintingCameraGod: the painter of the workshop (one per scene). It holds the plate
// being worked on, the instrument in hand (whose object it creates with a
// ToolController), the brush colour, the symmetry, the undo history and the stroke
// scoring, and every frame turns the instrument's position into symmetric stamps on the
// plate's current target texture.
//
// Lifecycle: disabled when the workshop loads; the cutting stage sets the plate and
// enables it (Start copies the brush material and initialises), the stages disable it
// when they end (the instrument object goes with it).
//
// Index: lifecycle and initialisation; instruments; colour and symmetry; undo; the
// stroke loop (Draw, DrawingIsPossible); properties.
#pragma once

#include "platform/Core.h"
#include "platform/Render.h"
#include "surface/DrawCommandBuffer.h"
#include "surface/IDrawPatternGameController.h"
#include "surface/RayController.h"
#include "surface/SymmetryDrawing.h"
#include "surface/ToolController.h"

#include <cstdint>
#include <memory>

namespace voralind {

class InstrumentItemSO;
class PaintingObject;

class PaintingCameraGod : public Component {
public:
    // Initialisation
    // (Re)initialises the painter for the plate in PaintingObject: a new stamping
    // engine, the segment angle, the paint surface, the instrument object, an empty undo
    // history (sized by the surface's current target, so choose it first).
    void InitializeSelf();

    // Instruments
    // Assigns an instrument: its object replaces the current one, at the last drawn
    // point (or 0.06 above the plate before anything was drawn).
    void SetTool(const InstrumentItemSO* tool);
    void SetDefaultTool();  // the authored default cutting tool (strong haptics)
    void SetDefaultBrush(); // the authored default brush (medium haptics)

    // Colour and symmetry
    Color BrushColor() const { return _brushColor; }
    void SetBrushColor(Color color);
    // num segments, 360 / num degrees apart (integer division: 7 gives 51).
    void SetSymmetry(int num);
    int32_t SegmentsCount() const { return _segments_count; }
    float Angle() const { return _angle; }

    // Checks the authored values (the authoring tools call it when they change): warns
    // without a plate, turns a negative segment count into 0 and warns about 0.
    void Validate();

    // Undo
    // Gives back the last stroke's penalty and restores the target to the newest
    // snapshot; warns "No previous drawing" when there is none.
    void UndoLastCommand();

    // The stroke loop
    // Stamps one frame's piece of stroke along ray and returns the new previous location.
    Vector3 Draw(const Ray& ray, Vector3 prevLocation, Color brushColor);

    // Properties
    SceneObject* PaintingObject() const { return _paintingObject.Get(); }
    void SetPaintingObject(SceneObject* plate) { _paintingObject = plate; }
    voralind::PaintingObject* PaintingTarget() const { return _paintingTarget.Get(); }
    DrawCommandBuffer* CommandBuffer() const { return _commandBuffer.get(); }
    voralind::RayController& RayController() { return *_rayController; }
    voralind::ToolController* ToolController() const { return _toolController.Get(); }
    SceneObject* ToolObject() const { return _toolObject.Get(); }
    const InstrumentItemSO* Tool() const { return _tool; }
    IDrawPatternGameController* PatternGame() const { return _patternGame.Get(); }
    void SetPatternGame(IDrawPatternGameController* game);
    const MaterialPtr& PassMaterialInstance() const { return _passMaterialInstance; }
    bool IsTool() const { return _isTool; }

    // Authored values
    void SetSmoothTime(float seconds) { _smoothTime = seconds; }
    void SetPassMaterial(MaterialPtr material) { _passMaterial = std::move(material); }
    const MaterialPtr& PassMaterial() const { return _passMaterial; }
    void SetInitialTool(const InstrumentItemSO* tool) { _tool = tool; }
    void SetDefaultToolItem(const InstrumentItemSO* tool) { _defaultTool = tool; }
    void SetDefaultBrushItem(const InstrumentItemSO* brush) { _defaultBrush = brush; }

    bool updateEnabled = false;          // master switch: nothing is drawn while false
    Vector3 prev_location{0.0f};         // plate point of the previous stamp of the stroke; zero: none
    Vector3 tool_location{0.0f};         // plate point where the instrument last drew; zero: never

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void AssignInstrument(const InstrumentItemSO* tool);
    void AddNewDrawCommand();
    bool DrawingIsPossible();
    void Vibrate();
    void RecomputeAngle();

    Ref<SceneObject> _paintingObject;
    float _smoothTime = 0.05f;
    int32_t _segments_count = 1;
    float _angle = 360.0f;
    MaterialPtr _passMaterial = std::make_shared<Material>("Brush");
    Color _brushColor = Color::Black();
    const InstrumentItemSO* _tool = nullptr;
    const InstrumentItemSO* _defaultTool = nullptr;
    const InstrumentItemSO* _defaultBrush = nullptr;
    Ref<voralind::ToolController> _toolController;
    Ref<SceneObject> _toolObject;
    Ref<IDrawPatternGameController> _patternGame;
    Vector3 _mousePrev{0.0f};
    Vector3 _mouseMovementVelocity{0.0f};
    Vector3 _mousePos{0.0f};
    std::unique_ptr<DrawCommandBuffer> _commandBuffer;
    std::unique_ptr<SymmetryDrawing> _symmetryDrawing;
    // Made with the component (stars 3) and kept for its life.
    std::unique_ptr<voralind::RayController> _rayController = std::make_unique<voralind::RayController>();
    float _deltaVibration = 0.0f;
    bool _isTool = true;
    Ref<voralind::PaintingObject> _paintingTarget;
    MaterialPtr _passMaterialInstance;
    bool _shouldUpdateStoredMistakes = false;
};

} // namespace voralind
