#include "crafting/GameState.h"

#include "crafting/InGameCanvasController.h"
#include "platform/core/Engine.h"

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
    // The stage cameras move the main camera to the viewpoint of _cameraPositionEnum
    // (sharp rotation off); until the scene has them the camera stays where it is.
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
