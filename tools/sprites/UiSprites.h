// The workshop's interface pictures, drawn by code from distance fields (anti-aliased,
// transparent outside their shapes):
//   HintHand  256 × 256  a pointing hand with an outline and a soft shadow, fingertip near
//                        the top left (the hint that slides over the clay)
//   Circle    128 × 128  a white disc (bar markers, round buttons)
//   Capsule   512 × 64   a white bar with round ends (bar tracks and fills, buttons)
//   Coin      128 × 128  a gold coin (bonus labels)
#pragma once

#include "platform/Render.h"

#include <string>
#include <vector>

namespace voralind::UiSprites {

struct Picture {
    std::string fileName; // under assets/Sprites/
    Texture2DPtr texture;
};

Texture2DPtr HintHand();
Texture2DPtr Circle();
Texture2DPtr Capsule();
Texture2DPtr Coin();

// Every picture with its file name.
std::vector<Picture> All();

} // namespace voralind::UiSprites
