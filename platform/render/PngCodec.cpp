/*
 * Checks picture sizes, picks a PNG backend by what was built in and converts between bottom-first
 * texture rows and top-first picture rows. Encoding prefers libdeflate and decoding prefers
 * libspng, with libpng as the fallback for both. Failures are logged here, since the backends only
 * return them.
 */
#include "platform/render/PngCodec.h"

#include "platform/core/Log.h"
#include "platform/render/PngBackends.h"
#include "platform/storage/FileSystem.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace voralind {
namespace {

// Chosen by bench/PngBench.cpp (see the figures there): libdeflate's fastest level
// with the filter picked per picture.
constexpr int DeflateLevel = 1;
constexpr PngBackends::RowFilter Filter = PngBackends::RowFilter::Auto;
constexpr int LibpngLevel = 1; // only without libdeflate

// Texture rows are bottom first, pictures top first: the same flip both ways.
std::vector<Color32> FlipRows(int width, int height, std::span<const Color32> pixels)
{
    std::vector<Color32> flipped(pixels.size());
    const size_t w = size_t(width);
    for (int y = 0; y < height; ++y) {
        // Row 0 of 3 lands in row 2 and the middle row stays; flipping twice restores the input.
        std::memcpy(&flipped[size_t(height - 1 - y) * w], &pixels[size_t(y) * w], w * sizeof(Color32));
    }
    return flipped;
}

} // namespace

std::vector<uint8_t> PngCodec::Encode(int width, int height, std::span<const Color32> pixels)
{
    if (width <= 0 || height <= 0 || width > MaxDimension || height > MaxDimension) {
        Log::Error("render", Concat("EncodeToPNG: cannot encode a picture of ", width, " x ", height));
        return {};
    }
    // The backends index rows by width and height without checking the span, so a short one must
    // stop here.
    if (pixels.size() != size_t(width) * size_t(height)) {
        Log::Error("render", Concat("EncodeToPNG: ", pixels.size(), " texels for a picture of ", width, " x ", height));
        return {};
    }
    // The deflate path reads the rows bottom first itself; libpng wants them top first and gets a
    // flipped temporary that lives until the call returns.
    std::vector<uint8_t> png = PngBackends::HasDeflate()
                                   ? PngBackends::EncodeDeflate(width, height, pixels, DeflateLevel, Filter,
                                                                PngBackends::RowOrder::BottomFirst)
                                   : PngBackends::EncodeLibpng(width, height, FlipRows(width, height, pixels),
                                                               LibpngLevel);
    // A valid PNG is never empty, so emptiness is the failure signal; it is logged and still
    // returned.
    if (png.empty()) {
        Log::Error("render", Concat("EncodeToPNG: the encoder failed on a picture of ", width, " x ", height));
    }
    return png;
}

std::optional<DecodedImage> PngCodec::Decode(std::span<const uint8_t> png, std::string_view what)
{
    std::string error;
    std::optional<PngBackends::Image> image =
        PngBackends::HasSpng() ? PngBackends::DecodeSpng(png, error) : PngBackends::DecodeLibpng(png, error);
    if (!image) {
        Log::Error("render", Concat("Could not decode PNG ", what, ": ", error));
        return std::nullopt;
    }
    DecodedImage result;
    result.width = image->width;
    result.height = image->height;
    // Both decoders return the top row first, so one flip serves either.
    result.pixels = FlipRows(image->width, image->height, image->pixels);
    return result;
}

std::optional<DecodedImage> PngCodec::DecodeFile(const std::filesystem::path& path)
{
    std::string why;
    // A read failure is logged with the reason if there is one; decode errors are logged by Decode
    // under the path.
    const std::optional<std::vector<uint8_t>> bytes = FileSystem::ReadBytes(path, &why);
    if (!bytes) {
        Log::Error("render", Concat("Could not open picture ", path.string(), why.empty() ? "" : ": ", why));
        return std::nullopt;
    }
    return Decode(*bytes, path.string());
}

} // namespace voralind
