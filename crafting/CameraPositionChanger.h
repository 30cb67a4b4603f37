// CameraPositionChanger: on the main camera, turns a stage key into a viewpoint of its
// authored list and hands it to the camera's CameraPositionController, which glides there.
#pragma once

#include "crafting/CameraPosition.h"
#include "crafting/GameStateEnum.h"
#include "platform/Core.h"

#include <vector>

namespace voralind {

class CameraPositionController;

class CameraPositionChanger : public Component {
public:
    // Sends the controller to the first viewpoint whose key is cameraPosition; a key with
    // no viewpoint leaves the camera on its current targets.
    void SetPosition(GameStateEnum cameraPosition, bool sharpRotation);

    // Authored
    const std::vector<CameraPosition>& CameraPositions() const { return cameraPositions; }
    void SetCameraPositions(std::vector<CameraPosition> positions) { cameraPositions = std::move(positions); }
    // The controller; the one on this object when not set.
    CameraPositionController* Controller() const;
    void SetCameraPositionController(CameraPositionController* controller);

private:
    std::vector<CameraPosition> cameraPositions;
    Ref<CameraPositionController> _cameraPositionController;
};

// What a stage's MoveCamera does: the main camera's changer, if it has one, goes to key.
void MoveMainCameraTo(GameStateEnum key, bool sharpRotation);

} // namespace voralind
