/*
 * Turns pointer movement and the instrument in hand into strokes on a plate. InitializeSelf wires
 * the stamping engine, the ray controller and the undo buffer, and AssignInstrument builds the
 * instrument object, whose controller calls back here for undo snapshots. Update smooths the
 * pointer, asks the ray controller for a ray and passes it to the symmetry drawing, which returns
 * the location the next frame continues from. A zero vector in prev_location or tool_location
 * means no location. The plate must be set before Start, which otherwise skips initialisation.
 */
#include "surface/PaintingCameraGod.h"

#include "data/InstrumentItemSO.h"
#include "platform/Core.h"
#include "platform/Input.h"
#include "platform/Render.h"
#include "platform/Sdk.h"
#include "surface/Chip.h"
#include "surface/DrawingOnPlate.h"
#include "surface/InstrumentSounds.h"
#include "surface/PaintingObject.h"
#include "surface/StampPainterGod.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace voralind {
namespace {

const Vector3 ToolLift(0.0f, 0.06f, 0.0f);
constexpr float VibrationStep = 25.0f;     // pixels of finger travel per haptic impact
constexpr float VibrationMaxDelta = 20.0f; // most one frame adds

// A critically damped spring towards target (the pointer smoothing).
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime)
{
    // Keeps omega finite when the smoothing time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    // A frame without elapsed time moves nothing, and the division by deltaTime below stays
    // defined.
    if (deltaTime <= 0.0f) {
        return current;
    }
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 change = current - target;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // No overshoot past the target.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        // The output has just become the target, so this sets the velocity to zero and the spring
        // comes to rest.
        velocity = (output - target) / deltaTime;
    }
    return output;
}

Vector3 PointerPosition() { return Vector3(Input::MousePosition(), 0.0f); }

} // namespace

// Lifecycle and initialisation

void PaintingCameraGod::Start()
{
    if (!_paintingObject) {
        Log::Warning("surface", "No painting object. Can't paint without object");
        return;
    }
    _passMaterialInstance = std::make_shared<Material>(*_passMaterial);
    InitializeSelf();
}

void PaintingCameraGod::InitializeSelf()
{
    _symmetryDrawing =
        std::make_unique<SymmetryDrawing>(std::make_unique<DrawingOnPlate>(), std::make_unique<StampPainterGod>());
    // Smoothing starts at the pointer itself, so the first frame does not sweep in from an old
    // position.
    _mousePrev = PointerPosition();
    updateEnabled = true;
    RecomputeAngle();
    SceneObject* plate = _paintingObject.Get();
    // Stays null when the plate has no such component; snapshots are then skipped and Draw passes
    // a null target.
    _paintingTarget = plate ? plate->GetComponent<voralind::PaintingObject>() : nullptr;
    if (!_passMaterialInstance) {
        _passMaterialInstance = std::make_shared<Material>(*_passMaterial);
    }
    _rayController->SetPaintingCameraGod(this);
    _rayController->SetPatternGame(_patternGame.Get());
    AssignInstrument(_tool);
    // Only the first initialisation reads a size: the target's, else the surface's configured one,
    // else 0. Later ones just empty the existing buffer.
    if (_commandBuffer) {
        _commandBuffer->ReleaseAll();
    } else {
        voralind::PaintingObject* surface = _paintingTarget.Get();
        const RenderTexturePtr target = surface ? surface->TargetTex() : nullptr;
        const int height = target ? target->Height() : (surface ? surface->SurfaceTexHeight() : 0);
        const int width = target ? target->Width() : (surface ? surface->SurfaceTexWidth() : 0);
        _commandBuffer = std::make_unique<DrawCommandBuffer>(height, width);
    }
}

void PaintingCameraGod::OnDisable()
{
    if (SceneObject* tool = _toolObject.Get()) {
        InstrumentSounds::StopLoop();
        // Listeners are dropped before the object is destroyed, so a late stage switch cannot call
        // back into this painter.
        if (voralind::ToolController* controller = _toolController.Get()) {
            controller->SwitchStageEvent.Clear();
        }
        GetEngine().Destroy(tool);
        _toolObject.Reset();
        _toolController.Reset();
    }
}

// Instruments

void PaintingCameraGod::SetTool(const InstrumentItemSO* tool)
{
    _tool = tool;
    AssignInstrument(tool);
}

void PaintingCameraGod::SetDefaultTool()
{
    // Selects the haptic strength in Vibrate. A direct SetTool call leaves this flag as it was.
    _isTool = true;
    SetTool(_defaultTool);
}

void PaintingCameraGod::SetDefaultBrush()
{
    _isTool = false;
    SetTool(_defaultBrush);
}

void PaintingCameraGod::AssignInstrument(const InstrumentItemSO* tool)
{
    // 1. The old instrument goes (at the end of the frame; it stops listening now).
    if (SceneObject* old = _toolObject.Get()) {
        if (voralind::ToolController* controller = _toolController.Get()) {
            controller->SwitchStageEvent.Clear();
            controller->SetEnabled(false);
        }
        GetEngine().Destroy(old);
    }
    _toolObject.Reset();
    _toolController.Reset();
    // With no instrument both references stay empty, so Update only smooths the pointer.
    if (!tool) {
        return;
    }
    // 2. Where it lies: where it last drew, else just above the plate.
    SceneObject* plate = _paintingObject.Get();
    // A plate at (0, 1, 0) that has not been drawn on puts the instrument at (0, 1.06, 0). Once
    // something is drawn, tool_location takes over, so a new instrument appears where the last one
    // worked.
    const Vector3 position = tool_location != Vector3(0.0f)
                                 ? tool_location
                                 : (plate ? plate->GetTransform().Position() : Vector3(0.0f)) + ToolLift;
    // 3. Its object, with the template's own rotation.
    SceneObject* object = nullptr;
    if (TemplatePtr tmpl = tool->ToolTemplate()) {
        object = tmpl->Instantiate();
    } else {
        Log::Warning("surface", Concat("Instrument \"", tool->AssetName(), "\" has no template; it is held as a bare object"));
        object = GetEngine().CreateObject(tool->AssetName());
    }
    if (!object) {
        return;
    }
    object->GetTransform().SetPosition(position);
    _toolObject = object;
    // 4. Its controller; each stroke start takes an undo snapshot.
    auto* controller = object->AddComponent<voralind::ToolController>();
    if (plate) {
        controller->SetPlate(plate);
    }
    // The callback captures a Ref and checks it on each call, because the controller's event may
    // outlive this painter.
    controller->Subscribe([self = Ref<PaintingCameraGod>(this)] {
        if (PaintingCameraGod* painter = self.Get()) {
            painter->AddNewDrawCommand();
        }
    });
    _toolController = controller;
    // 5. Spacing, the controller's instrument, the scoring's links.
    DrawingOnPlate::spacing = tool->Spacing();
    controller->SetTool(tool);
    _rayController->SetToolController(controller);
    _rayController->SetPatternGame(_patternGame.Get());
    _rayController->SetPaintingCameraGod(this);
    // 6. A cutting tool's chips take the craft's chip colour.
    if (tool->ItemType() == InstrumentItemType::TOOL) {
        if (Chip* chip = object->GetComponentInChildren<Chip>(true)) {
            chip->ChangeColor();
        }
    }
    // 7. A stamp shows its stamp image.
    if (tool->ItemType() == InstrumentItemType::STAMP) {
        if (auto* sprite = object->GetComponentInChildren<SpriteRenderer>(true)) {
            if (TexturePtr brush = tool->BrushTexture()) {
                sprite->SetSprite(Sprite::Create(brush, Vector2(0.5f, 0.5f)));
            }
        }
    }
}

void PaintingCameraGod::SetPatternGame(IDrawPatternGameController* game)
{
    _patternGame = game;
    _rayController->SetPatternGame(game);
}

// Colour and symmetry

void PaintingCameraGod::SetBrushColor(Color color)
{
    _brushColor = color;
    _rayController->SetBrushColor(color);
    _passMaterial->SetColor(StampProperties::Color, color);
}

void PaintingCameraGod::SetSymmetry(int num)
{
    _segments_count = num;
    RecomputeAngle();
}

void PaintingCameraGod::RecomputeAngle()
{
    // A count of zero would divide by zero below; negative counts are also stored as 0.
    if (_segments_count < 1) {
        Log::Warning("surface", "No segements count. Drawing won't work");
        _segments_count = 0;
        _angle = 0.0f;
        return;
    }
    _angle = float(360 / _segments_count);
}

void PaintingCameraGod::Validate()
{
    if (!_paintingObject) {
        Log::Warning("surface", "No object to is given");
    }
    if (_segments_count < 0) {
        _segments_count = 0;
    }
    if (_segments_count == 0) {
        Log::Warning("surface", "No segements count. Drawing won't work");
    }
}

// Undo

void PaintingCameraGod::UndoLastCommand()
{
    _rayController->Undo();
    // The ray controller's undo above runs even when there is no snapshot to restore.
    if (!_commandBuffer || !_commandBuffer->Undo()) {
        Log::Warning("surface", "No previous drawing");
    }
}

void PaintingCameraGod::AddNewDrawCommand()
{
    // Drops the spring's speed so the previous stroke's motion does not carry into this one. It
    // comes before the early return, so it happens even when no snapshot can be taken.
    _mouseMovementVelocity = Vector3(0.0f);
    voralind::PaintingObject* surface = _paintingTarget.Get();
    if (!_commandBuffer || !surface || !surface->TargetTex()) {
        return;
    }
    _commandBuffer->AddCommand(surface->TargetTex());
}

// The stroke loop

Vector3 PaintingCameraGod::Draw(const Ray& ray, Vector3 prevLocation, Color brushColor)
{
    SceneObject* plate = _paintingObject.Get();
    if (!_symmetryDrawing || !plate) {
        // Returning the location unchanged lets the caller store the result without checking for
        // failure.
        return prevLocation;
    }
    voralind::PaintingObject* surface = _paintingTarget.Get();
    RenderTexture* target = surface ? surface->TargetTex().get() : nullptr;
    const TexturePtr brush = _tool ? _tool->BrushTexture() : nullptr;
    const float size = _tool ? float(_tool->BrushSize()) : 0.0f;
    // The pointer delta is valid here because Update moves _mousePrev forward only after drawing.
    return _symmetryDrawing->DrawFromRay(ray, prevLocation, *plate, _angle, _segments_count, target,
                                         *_passMaterialInstance, brushColor, brush.get(), _mousePos - _mousePrev,
                                         size);
}

// The controller must be drawing in every case. Once it reports CanDraw false, only an instrument
// with DrawManyTimes may continue, and updateEnabled can veto both.
bool PaintingCameraGod::DrawingIsPossible()
{
    voralind::ToolController* controller = _toolController.Get();
    if (!controller || !controller->IsDrawing()) {
        return false;
    }
    if (controller->CanDraw()) {
        return updateEnabled;
    }
    return _tool && _tool->DrawManyTimes() && updateEnabled;
}

void PaintingCameraGod::Update()
{
    // 1. The smoothed pointer.
    _mousePos = SmoothDamp(_mousePrev, PointerPosition(), _mouseMovementVelocity, _smoothTime, Time::DeltaTime());
    if (_toolController) {
        if (DrawingIsPossible()) {
            // 2. A drawing frame.
            if (_shouldUpdateStoredMistakes) {
                // Idle frames set this flag and the first drawing frame clears it, so the mistakes
                // are stored once per stroke, before its first ray is checked.
                _shouldUpdateStoredMistakes = false;
                _rayController->StoredMistakeUpdate();
            }
            const Ray ray = _rayController->CheckRay(prev_location);
            if (voralind::RayController::IsNoDraw(ray)) {
                // Forgetting the previous point keeps the next stamp from joining across the gap.
                // The mistakes flag stays clear, so resuming without an idle frame counts as the
                // same stroke.
                prev_location = Vector3(0.0f);
                Chip::on_plate = false;
                InstrumentSounds::StopLoop();
                return; // the smoothed pointer is not carried over this frame
            }
            prev_location = Draw(ray, prev_location, _brushColor);
            // Unlike prev_location, this survives idle frames, so AssignInstrument can place the
            // next instrument here.
            tool_location = prev_location;
            Vibrate();
        } else {
            // 3. Not drawing: the next drawing frame begins a new stroke.
            _shouldUpdateStoredMistakes = true;
            InstrumentSounds::StopLoop();
            prev_location = Vector3(0.0f);
        }
    }
    // 4.
    _mousePrev = _mousePos;
}

void PaintingCameraGod::Vibrate()
{
    if (Input::TouchCount() == 0) {
        return;
    }
    // Tested before this frame's travel is added, so the pulse comes one frame after the threshold
    // is crossed. With 20 added per frame the total goes 20, 40, then a pulse resets it and leaves
    // 20; the excess over 25 is dropped.
    if (_deltaVibration >= VibrationStep) {
        Haptics::Pulse(_isTool ? HapticPulse::Heavy : HapticPulse::Medium);
        _deltaVibration = 0.0f;
    }
    const Vector2 delta = Input::GetTouch(0).deltaPosition;
    _deltaVibration += Mathf::Clamp(std::fabs(delta.x + delta.y), 0.0f, VibrationMaxDelta);
}

} // namespace voralind
