// ScenePictures: the pictures of the workshop's props, of the finish stage and of the renderer demo, drawn
// texel by texel (not from signed distances like the interface pictures):
//   Pictures/Stove/  Bricks (128², tiles), Halo (64²), Embers (4 × 64, along the pane's v)
//   Pictures/Demo/   Stars (192 × 64), Dash (16 × 32, tiles along v), and the demo plate's
//                    painted design and cut relief, PlateColour and PlateHeight (2048²)
//   Pictures/Finish/ Star (128²), the result star
#pragma once

#include "tools/pictures/PictureSet.h"

#include <optional>
#include <string_view>
#include <vector>

namespace voralind::ScenePictures {

// The window pane's cylinder in the stove, whose profile the embers picture follows.
inline constexpr float StoveWindowRadius = 0.15f;
inline constexpr float StovePaneDepth = 0.024f;

std::vector<std::string_view> Paths();
std::optional<PictureSet::Picture> Build(std::string_view path);

} // namespace voralind::ScenePictures
