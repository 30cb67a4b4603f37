// PngCodec: PNG pictures to and from RGBA8 texels. Encoding writes 8-bit RGBA with a
// per-row filter and fast deflate (pictures are saved often and must stay small);
// decoding accepts any valid PNG (palette, grey, 16-bit, interlaced) and converts it
// to RGBA8. Rows are given and returned in texture order (row 0 = bottom = v 0) and
// flipped to the picture's top-first order inside.
#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace voralind {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels; // row 0 = bottom row
};

namespace PngCodec {
// Largest width or height accepted when decoding.
inline constexpr int MaxDimension = 16384;

// The picture as PNG bytes; empty (with a logged error) for an empty size or a pixel
// count that does not match.
std::vector<uint8_t> Encode(int width, int height, std::span<const Color32> pixels);
// The decoded picture, or nothing with a logged error naming `what` (a file name or "data").
std::optional<DecodedImage> Decode(std::span<const uint8_t> png, std::string_view what = "data");
// The picture in a PNG file, or nothing with a logged error when it cannot be read.
std::optional<DecodedImage> DecodeFile(const std::filesystem::path& path);
} // namespace PngCodec

} // namespace voralind
