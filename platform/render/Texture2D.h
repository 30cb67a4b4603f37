// Texture2D: a picture the game reads and writes on the CPU (loaded from PNG, filled by
// code, read back from a render texture) and encodes to PNG. Pixels live as long as
// the object; writes reach the GPU mirror through the dirty rectangle (see Texture).
#pragma once

#include "platform/render/Texture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace voralind {

class RenderTexture;

class Texture2D : public Texture {
public:
    // A texture of that size, every texel transparent black. sRGB is kept as data.
    Texture2D(int width, int height, bool sRGB = true);

    // Loading and saving
    // Decodes a PNG into this texture, taking the picture's size. On bad data logs an
    // error and returns false with the texture unchanged.
    bool LoadImage(std::span<const uint8_t> png);
    // The texture as a PNG (RGBA, 8 bits per channel), top row first as pictures are stored.
    std::vector<uint8_t> EncodeToPNG() const;
    // A texture decoded from a PNG file, or null (with a logged error) when it cannot be read.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::filesystem::path& path);

    // Changes the size; every texel becomes transparent black.
    void Reinitialize(int width, int height);

    // Copies the block `source` of a render texture to (destX, destY) of this texture
    // (the CPU read-back). Parts outside either texture are cut off.
    void ReadPixels(const RenderTexture& source, RectInt sourceBlock, int destX, int destY);
};

using Texture2DPtr = std::shared_ptr<Texture2D>;

} // namespace voralind
