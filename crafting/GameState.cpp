#include "crafting/GameState.h"

#include "crafting/InGameCanvasController.h"
#include "platform/Core.h"

namespace voralind {

void GameState::SetCanvasController(InGameCanvasController* controller) { _inGameCanvasController = controller; }

void GameState::Awake()
{
    if (!_inGameCanvasController) {
        _inGameCanvasController = FindObjectOfType<InGameCanvasController>(true);
    }
}

void GameState::MoveCamera()
{
    // The main camera's CameraPositionChanger glides to this stage's viewpoint; without
    // one in the scene the camera stays where it is.
    void MoveMainCameraTo(GameStateEnum key, bool sharpRotation); // crafting/CameraPositionChanger.h
    MoveMainCameraTo(_cameraPositionEnum, false);
}

void GameState::ShowUI()
{
    InGameCanvasController* controller = _inGameCanvasController.Get();
    if (controller && _inGamePanelType != InGamePanelType::None) {
        controller->ShowUI(_inGamePanelType);
    }
}

void GameState::Enter(GameStateParams*)
{
    MoveCamera();
    ShowUI();
}

} // namespace voralind
