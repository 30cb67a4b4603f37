// The PNG libraries behind PngCodec, each reachable on its own so the benchmark can
// compare them (internal to platform/render). All take and give rows top first unless
// told otherwise.
#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace voralind::PngBackends {

// The row filter the deflate encoder applies to every row. Auto picks one per picture:
// None when most texels repeat their left neighbour (painted surfaces: deflate finds
// those runs itself, faster and smaller than after filtering), else Up (shaded pictures).
enum class RowFilter : int32_t { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4, Auto = 5 };
// How the given texels are laid out; a texture's come bottom row first.
enum class RowOrder : int32_t { TopFirst = 0, BottomFirst = 1 };
RowFilter ChooseFilter(int width, int height, std::span<const Color32> pixels, RowOrder order = RowOrder::TopFirst);

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels; // top row first
};

bool HasSpng();
bool HasDeflate();

// Encoders: rows top first, RGBA8 (written as RGB when every texel is opaque). The deflate
// one also reads rows bottom first, which spares a texture's encode a flipped copy.
std::vector<uint8_t> EncodeDeflate(int width, int height, std::span<const Color32> pixels, int level,
                                   RowFilter filter, RowOrder order = RowOrder::TopFirst);
std::vector<uint8_t> EncodeLibpng(int width, int height, std::span<const Color32> topFirst, int level);
std::vector<uint8_t> EncodeSpng(int width, int height, std::span<const Color32> topFirst, int level);

// Decoders: any PNG to RGBA8; the error text is set on failure.
std::optional<Image> DecodeSpng(std::span<const uint8_t> png, std::string& error);
std::optional<Image> DecodeLibpng(std::span<const uint8_t> png, std::string& error);

} // namespace voralind::PngBackends
