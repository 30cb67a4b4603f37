// ToolController: drags the instrument over the plate. A touch on free space picks the
// instrument up (keeping its distance from the finger); it follows the finger, riding
// on the plate's surface, within the table's bounds. After a hold-off of 0.8 s of
// moving (the instrument's bar empties meanwhile) it starts drawing and raises
// SwitchStageEvent, the painter's cue to take an undo snapshot; lifting the finger
// stops drawing at once. Attached at run time to the instrument's object by the painter.
//
// Stroke states: ENDED (no touch) -> STARTED (touch on free space) -> MOVING (following,
// hold-off running) -> drawing (IsDrawing) -> ENDED when the touch ends.
#pragma once

#include "platform/Core.h"
#include "platform/Render.h"
#include "surface/ToolMovementBounds.h"

#include <cstdint>
#include <functional>

namespace voralind {

class InstrumentItemSO;
class InstrumentProgressBar;

class ToolController : public Component {
public:
    enum class MovementState : int32_t { STARTED = 0, MOVING = 1, ENDED = 2 };
    using MovementStartedEvent = Event<>;

    // Adds a handler of SwitchStageEvent (raised when a stroke starts drawing).
    void Subscribe(std::function<void()> action) { SwitchStageEvent.Add(std::move(action)); }
    // The ray from 7 units above the plate's position through the instrument's tip.
    Ray GetRay() const;

    // One-shot permission to draw one frame: true once, and reading clears it.
    bool CanDraw();
    // The hold-off is over and the instrument draws.
    bool IsDrawing() const { return _isDrawing; }
    MovementState GetMovementState() const { return _movementState; }
    float TimePassed() const { return _timePassed; }
    float WaitTime() const { return _waitTime; }

    // Properties
    const InstrumentItemSO* Tool() const { return _tool; }
    void SetTool(const InstrumentItemSO* tool) { _tool = tool; }
    SceneObject* Plate() const { return _plate.Get(); }
    void SetPlate(SceneObject* plate) { _plate = plate; }
    // The tip (defaults to the instrument object itself).
    SceneObject* Target() const { return _target.Get(); }
    void SetTarget(SceneObject* target) { _target = target; }
    InstrumentProgressBar* ProgressBar() const { return _progressBar.Get(); }

    MovementStartedEvent SwitchStageEvent;

    // The area the tip moves in (x and z of the workshop).
    static constexpr float BoundsTop = 0.0f;
    static constexpr float BoundsLeft = -0.51f;
    static constexpr float BoundsBottom = -1.69f;
    static constexpr float BoundsRight = 0.51f;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    Routine HoldOff();
    void HandleMouseMovementStart(Vector2 pointer);
    void ResetMovement();
    void MoveTowardsPointer(Vector2 pointer);
    void UpdateLoopingSound();
    void SetBarVisible(bool visible);
    Vector3 TipPosition() const;

    Ref<Camera> _camera;
    Ref<SceneObject> _target;
    bool _canDraw = true;
    bool _drawReset = false;
    ToolMovementBounds _movementBounds{BoundsTop, BoundsLeft, BoundsBottom, BoundsRight};
    MovementState _movementState = MovementState::ENDED;
    Vector3 _offset{0.0f};
    Ref<SceneObject> _plate;
    Ref<InstrumentProgressBar> _progressBar;
    Vector3 _screenPosition{0.0f};
    bool _soundReset = true;
    float _timePassed = 0.0f;
    const float _waitTime = 0.8f;
    const InstrumentItemSO* _tool = nullptr;
    bool _isDrawing = false;
    RoutineHandle _holdOff;
};

} // namespace voralind
