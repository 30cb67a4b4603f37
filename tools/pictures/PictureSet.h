// PictureSet: the game's procedural pictures, drawn from signed distances:
//   Brushes/  Brush_round, Brush_hard, Brush_dry (64 × 64) and Knife (32 × 32)
//   Stamps/   Stamp_flower, Stamp_star, Stamp_leaf, Stamp_heart, Stamp_dotring (128 × 128)
//   Pictures/ the hint hand, stars, coin, diamond and round button (256 × 256), and an
//             icon per brush and stamp, the knife and the palette (128 × 128); the
//             stove's and the renderer demo's pictures (ScenePictures)
// Brushes and stamps are masks: white in every texel, the shape in alpha, so the stamp
// draw samples them as alpha alone and tints them with the brush colour. Interface
// pictures share one look: a soft dark outline, a gentle top-lit gradient, a soft
// shadow below.
#pragma once

#include "platform/Core.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voralind::PictureSet {

struct Picture {
    std::string path; // under assets/, with ".png"
    int width = 0;
    int height = 0;
    bool isMask = false;
    std::vector<Color32> pixels; // row 0 at the bottom
};

// Every picture's path, in a fixed order.
std::vector<std::string> Paths();
// The picture at path; nothing for a path the set does not make.
std::optional<Picture> Build(std::string_view path);
std::vector<Picture> BuildAll();
std::vector<uint8_t> EncodePng(const Picture& picture);

} // namespace voralind::PictureSet
