#include "crafting/GameState.h"

namespace voralind {

void GameState::MoveCamera()
{
    // The stage cameras move the main camera to the viewpoint of _cameraPositionEnum;
    // without them in the scene the camera stays where it is.
}

void GameState::ShowUI()
{
    // The in-game canvas shows the panel of _inGamePanelType; without one nothing is shown.
}

void GameState::Enter(GameStateParams*)
{
    MoveCamera();
    ShowUI();
}

} // namespace voralind
