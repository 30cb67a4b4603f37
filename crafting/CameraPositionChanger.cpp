/*
 * Looks up a stage key in the authored viewpoints and passes the match to the position controller.
 * MoveMainCameraTo is the entry point for callers that hold no changer; it does nothing without a
 * main camera or a changer on it.
 */
#include "crafting/CameraPositionChanger.h"

#include "crafting/CameraPositionController.h"
#include "platform/Core.h"
#include "platform/Render.h"

namespace voralind {

CameraPositionController* CameraPositionChanger::Controller() const
{
    if (CameraPositionController* controller = _cameraPositionController.Get()) {
        return controller;
    }
    return GetComponent<CameraPositionController>();
}

void CameraPositionChanger::SetCameraPositionController(CameraPositionController* controller)
{
    _cameraPositionController = controller;
}

void CameraPositionChanger::SetPosition(GameStateEnum cameraPosition, bool sharpRotation)
{
    CameraPositionController* controller = Controller();
    if (!controller) {
        return;
    }
    // The first match wins, so a second entry with the same key is never reached.
    for (const CameraPosition& entry : cameraPositions) {
        if (entry.position == cameraPosition) {
            SceneObject* look = entry.targetLook.Get();
            SceneObject* position = entry.targetPosition.Get();
            // A reference that is not set goes on as null and still replaces the controller's
            // previous target.
            controller->SetNewPosition(look ? &look->GetTransform() : nullptr,
                                       position ? &position->GetTransform() : nullptr, sharpRotation);
            return;
        }
    }
}

void MoveMainCameraTo(GameStateEnum key, bool sharpRotation)
{
    Camera* camera = Camera::Main();
    if (CameraPositionChanger* changer = camera ? camera->GetComponent<CameraPositionChanger>() : nullptr) {
        changer->SetPosition(key, sharpRotation);
    }
}

} // namespace voralind
