// Which of the plate's paint textures strokes go into.
#pragma once

#include <cstdint>

namespace voralind {

enum class TextureType : int32_t {
    MainTex = 0, // the colour texture: painting and fills
    Normal = 1,  // the height texture: cutting
};

} // namespace voralind
