/*
 * Moves an instrument's tip after the finger and decides when it may draw. Update reads the input,
 * keeps _movementState, moves the tip and picks the looping sound. The HoldOff routine polls that
 * state and, once the finger has been held for _waitTime, raises _isDrawing and _canDraw. The two
 * work together only through these members, and ResetMovement ends the stroke for both.
 */
#include "surface/ToolController.h"

#include "crafting/GameManager.h"
#include "data/InstrumentItemSO.h"
#include "platform/Core.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "surface/Chip.h"
#include "surface/InstrumentProgressBar.h"
#include "surface/InstrumentSounds.h"

namespace voralind {
namespace {

constexpr float PickDistance = 20.0f;
constexpr float FollowSpeed = 10.0f; // share of the way to the finger per second
constexpr float CheckInterval = 0.1f;
const Vector3 RayLift(0.0f, 7.0f, 0.0f);

} // namespace

void ToolController::Awake()
{
    _camera = Camera::Main();
    if (!_target) {
        _target = &GameObject();
    }
    if (!_plate) {
        if (GameManager* manager = GameManager::Instance()) {
            _plate = manager->Plate();
        }
    }
    _progressBar = GetComponentInChildren<InstrumentProgressBar>(true);
}

void ToolController::OnEnable()
{
    // The hold-off runs for the controller's whole life (and again after a reactivation).
    if (!IsRoutineRunning(_holdOff)) {
        _holdOff = StartRoutine(HoldOff());
    }
}

Vector3 ToolController::TipPosition() const
{
    const SceneObject* tip = _target.Get();
    return tip ? tip->GetTransform().Position() : GameObject().GetTransform().Position();
}

// Looks from 7 units above the plate through the tip, so the ray meets the surface where the tip
// points. With the plate at the origin and the tip at (1, 1, 0), the direction is (1, -6, 0).
// Without a plate the world origin stands in.
Ray ToolController::GetRay() const
{
    const Vector3 origin = (_plate ? _plate->GetTransform().Position() : Vector3(0.0f)) + RayLift;
    return Ray(origin, TipPosition() - origin);
}

// Reading the flag clears it, so one press yields true at most once, after its hold-off.
bool ToolController::CanDraw()
{
    const bool can = _canDraw;
    _canDraw = false;
    return can;
}

void ToolController::Update()
{
    if (!_camera) {
        _camera = Camera::Main();
    }
    // Keeps a frame that starts or ends a press from also moving the tip.
    bool handled = false;
    // 1. Touches
    if (Input::TouchCount() > 0 && !Input::IsPointerOverUI()) {
        const Touch touch = Input::GetTouch(0);
        if (touch.phase == TouchPhase::Began) {
            HandleMouseMovementStart(touch.position);
            handled = true;
        } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            ResetMovement();
            handled = true;
        }
    }
    // 2. The pointer's button (the same finger on a touch screen: both starts agree)
    if (Input::GetMouseButtonDown(0) && !Input::IsPointerOverUI()) {
        HandleMouseMovementStart(Input::MousePosition());
        // The release is taken even over the UI, unlike the press, so a stroke that ends on a
        // button still stops.
        handled = true;
    } else if (Input::GetMouseButtonUp(0)) {
        ResetMovement();
        handled = true;
    }
    // 3. Following the finger
    if (!handled && (_movementState == MovementState::STARTED || _movementState == MovementState::MOVING)) {
        // Holding is enough to count as moving: a finger at rest gets here on the next frame too.
        _movementState = MovementState::MOVING;
        MoveTowardsPointer(Input::MousePosition());
    }
    // 4. Sound
    UpdateLoopingSound();
}

void ToolController::HandleMouseMovementStart(Vector2 pointer)
{
    Camera* camera = _camera.Get();
    if (!camera) {
        return;
    }
    // A touch on another instrument (or a control on the "Tools" layer) is not ours.
    if (Physics::Raycast(camera->ScreenPointToRay(pointer), PickDistance, LayerMask::GetMask({"Tools"}))) {
        return;
    }
    _movementState = MovementState::STARTED;
    _drawReset = true;
    // The tip's depth must be known first, as it sets the plane on which the pointer is turned
    // into a world point. The offset then keeps the tip from jumping to the finger: with the tip
    // at x = 2 and the finger at 1.5 it is 0.5, and a finger at 1.7 aims for 2.2.
    _screenPosition = camera->WorldToScreenPoint(TipPosition());
    _offset = TipPosition() - camera->ScreenToWorldPoint(Vector3(pointer, _screenPosition.z));
}

void ToolController::ResetMovement()
{
    _timePassed = 0.0f;
    _canDraw = false;
    _drawReset = false;
    _isDrawing = false;
    _movementState = MovementState::ENDED;
}

void ToolController::MoveTowardsPointer(Vector2 pointer)
{
    Camera* camera = _camera.Get();
    SceneObject* tip = _target.Get();
    if (!camera || !tip) {
        return;
    }
    const Vector3 world = camera->ScreenToWorldPoint(Vector3(pointer, _screenPosition.z)) + _offset;
    // Ride on the plate: the height of the surface under the tip, else the object's own.
    float height = GameObject().GetTransform().Position().y;
    RaycastHit hit;
    if (Physics::Raycast(GetRay(), hit, PickDistance, LayerMask::Bit(LayerMask::Tarelkas))) {
        height = hit.point.y;
    }
    const Vector3 current = tip->GetTransform().Position();
    // A frame of 0.02 s covers a fifth of the remaining way. The clamp stops the tip at the finger
    // when a frame takes longer than 0.1 s.
    const float t = Mathf::Clamp01(FollowSpeed * Time::DeltaTime());
    const Vector3 candidate = glm::mix(current, Vector3(world.x, height, world.z), t);
    // A step that would leave the bounds is dropped whole, so the tip stays put and does not slide
    // along the edge.
    if (_movementBounds.IsInsideBounds(candidate)) {
        tip->GetTransform().SetPosition(candidate);
    }
}

void ToolController::UpdateLoopingSound()
{
    const bool drawingGoesOn = Chip::on_segment && Chip::on_plate && _isDrawing;
    if (!drawingGoesOn) {
        _soundReset = true;
        InstrumentSounds::StopLoop();
        return;
    }
    // Starts the loop once per stretch of drawing; _soundReset is armed again when drawing pauses
    // or the tip leaves the plate or segment.
    if (!_soundReset) {
        return;
    }
    _soundReset = false;
    // Without a tool the STAMP case applies, which plays no loop.
    switch (_tool ? _tool->ItemType() : InstrumentItemType::STAMP) {
    case InstrumentItemType::BRUSH: InstrumentSounds::PlayLoop(InstrumentLoop::Brush1); break;
    case InstrumentItemType::TOOL: InstrumentSounds::PlayLoop(InstrumentLoop::Cutting); break;
    case InstrumentItemType::STAMP: break;
    }
}

void ToolController::SetBarVisible(bool visible)
{
    // The bar lives on a child; never hide the instrument itself.
    InstrumentProgressBar* bar = _progressBar.Get();
    if (bar && &bar->GameObject() != &GameObject()) {
        bar->GameObject().SetActive(visible);
    }
}

Routine ToolController::HoldOff()
{
    for (;;) {
        // 1. Waiting for the instrument to be moved.
        SetBarVisible(false);
        // The state is polled, so the hold-off may begin about 0.1 s after the movement does.
        while (_movementState != MovementState::MOVING) {
            co_await WaitSeconds(CheckInterval);
        }
        // 2. The hold-off: the bar empties over _waitTime while the finger keeps moving.
        _timePassed = 0.0f;
        SetBarVisible(true);
        _isDrawing = false;
        // Ends on time or on release. With a _waitTime of 0 the body is skipped, so the division
        // below never sees a zero.
        while (_timePassed < _waitTime && _movementState == MovementState::MOVING) {
            Chip::drawing = false;
            _timePassed += Time::DeltaTime();
            if (InstrumentProgressBar* bar = _progressBar.Get()) {
                bar->SetVal(1.0f - _timePassed / _waitTime);
            }
            co_await NextFrame();
        }
        // Released too early: back to the start, which hides the bar, without any drawing.
        if (_movementState != MovementState::MOVING) {
            co_await WaitSeconds(CheckInterval);
            continue;
        }
        // 3. Drawing.
        _isDrawing = true;
        SetBarVisible(false);
        SwitchStageEvent.Invoke();
        // Set by the press and used up here, so _canDraw is raised once for each press.
        if (_drawReset) {
            _drawReset = false;
            _canDraw = true;
        }
        Chip::drawing = true;
        // ResetMovement clears the flag and a new press does not set it, so even a quick release
        // and press between two checks ends this loop and brings a new hold-off.
        while (_isDrawing) {
            co_await WaitSeconds(CheckInterval);
        }
    }
}

} // namespace voralind
