// CameraPosition: one authored viewpoint of the workshop camera, keyed by the stage that
// uses it. The lens setting rides along; moving to the viewpoint does not apply it.
#pragma once

#include "crafting/CameraProperties.h"
#include "crafting/GameStateEnum.h"
#include "platform/Core.h"

namespace voralind {

struct CameraPosition {
    Ref<SceneObject> targetPosition; // where the camera goes
    Ref<SceneObject> targetLook;     // the point it looks at
    GameStateEnum position = GameStateEnum::None;
    CameraProperties properties;
};

} // namespace voralind
