// Where things stand in the workshop (world units, left-handed, y up). Scene builders
// and the autoplay bot read these; the stages only see the scene.
//
// The plate sits on the wheel head with its mesh's z axis turned up (rotation -90° about
// x), so its local z is world up and the clay collider's sizes read (width, depth,
// height). The instruments move over the table in x ∈ (-0.51, 0.51), z ∈ (-1.69, 0).
#pragma once

#include "platform/Core.h"

namespace voralind::WorkshopLayout {

inline constexpr Vector3 PlatePosition{0.0f, 0.80f, -0.85f};
inline constexpr Vector3 PlateEuler{-90.0f, 0.0f, 0.0f};
inline constexpr float PlateRadius = 0.49f;

// The painting view: high above the plate, tilted a little, the table's far side up on
// screen (the drawable half of the plate, z above its centre, is the upper half).
inline constexpr Vector3 PaintCameraPosition{0.0f, 3.45f, -1.85f};
inline constexpr Vector3 PaintCameraLook{0.0f, 0.80f, -0.85f};
inline constexpr float CameraFieldOfView = 40.0f; // degrees, vertical

// The baking view: from above the bench, in front of the stove behind the wheel.
inline constexpr Vector3 StoveCameraPosition{0.0f, 3.3f, -3.0f};
inline constexpr Vector3 StoveCameraLook{0.0f, 0.85f, 0.0f};
// Where the plate rests inside the stove, on its floor: baking carries it there and the
// finish stage's presentation starts from there.
inline constexpr Vector3 StoveFloorPosition{0.0f, 0.54f, 0.45f};

} // namespace voralind::WorkshopLayout
