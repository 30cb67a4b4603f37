// RenderSettings: lighting that belongs to the whole world rather than an object.
// Process-wide; scene builders set it when they build their scene.
#pragma once

#include "platform/core/Math.h"

namespace voralind::RenderSettings {

// The light every lit surface gets from all around, added to the directional light.
Color AmbientLight();
void SetAmbientLight(Color color);
// The ambient light a fresh process starts with.
inline constexpr Color DefaultAmbientLight{0.42f, 0.42f, 0.46f, 1.0f};

} // namespace voralind::RenderSettings
