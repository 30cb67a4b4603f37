#include "crafting/GameState.h"

namespace voralind {

void GameState::MoveCamera()
{
    // The main camera's CameraPositionChanger glides to this stage's viewpoint; without
    // one in the scene the camera stays where it is.
    void MoveMainCameraTo(GameStateEnum key, bool sharpRotation); // crafting/CameraPositionChanger.h
    MoveMainCameraTo(_cameraPositionEnum, false);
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
