// GameState: the base of every stage of a craft, a scene component. A stage is entered
// with the craft record, runs its gameplay in its own components and ends itself by
// calling GameManager::Instance()->Next(); the machine then calls its NextState (the
// exit work) and enters the successor it returns, all inside that one call.
#pragma once

#include "crafting/GameStateEnum.h"
#include "crafting/GameStateParams.h"
#include "crafting/IState.h"
#include "platform/Core.h"
#include "ui/InGamePanelType.h"

namespace voralind {

class InGameCanvasController;

class GameState : public Component, public IState<GameStateParams*, GameStateEnum> {
public:
    GameStateEnum StateType() const { return _cameraPositionEnum; }
    void SetCameraPositionEnum(GameStateEnum key) { _cameraPositionEnum = key; }
    InGamePanelType PanelType() const { return _inGamePanelType; }
    void SetInGamePanelType(InGamePanelType type) { _inGamePanelType = type; }
    // The workshop's panel controller; when the scene sets none, the first one in the
    // scene is taken when the stage is created.
    InGameCanvasController* CanvasController() const { return _inGameCanvasController.Get(); }
    void SetCanvasController(InGameCanvasController* controller);

    // Overridable operations, in slot order
    void Cancel() override {}
    // Moves the main camera to this stage's viewpoint.
    virtual void MoveCamera();
    // Shows this stage's panel (hiding the current one); None shows nothing.
    virtual void ShowUI();
    // Base: MoveCamera() then ShowUI().
    void Enter(GameStateParams* params) override;
    // The stage's exit work; returns the successor, or null when the craft is over.
    virtual GameState* NextState() = 0;
    GameState* Exit() override { return NextState(); }

protected:
    void Awake() override;

    GameStateEnum _cameraPositionEnum = GameStateEnum::None;
    Ref<InGameCanvasController> _inGameCanvasController;
    InGamePanelType _inGamePanelType = InGamePanelType::None;
};

} // namespace voralind
