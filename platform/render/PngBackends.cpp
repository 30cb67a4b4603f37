/*
 * Turns RGBA8 texels into PNG bytes and back through libdeflate, libpng and libspng, with one
 * encoder for each library and decoders for the last two. Each encoder first scans for
 * transparency, drops the alpha channel if every texel is opaque, and then compresses the rows.
 * The libdeflate path filters rows and writes the PNG chunks itself, while the others leave that
 * to their library. Failure is an empty vector from an encoder, or nullopt plus an error text from
 * a decoder. An optional library that is not built in leaves functions that just report failure.
 */
#include "platform/render/PngBackends.h"

#include "platform/render/PngCodec.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#if VORALIND_HAVE_SPNG
#include <spng.h>
#endif
#if VORALIND_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

namespace voralind::PngBackends {
namespace {

bool IsOpaque(std::span<const Color32> pixels)
{
    // Stops at the first texel that is not fully opaque; an alpha of 254 already forces RGBA,
    // since RGB would lose it.
    for (const Color32& c : pixels) {
        if (c.a != 255) {
            return false;
        }
    }
    return true;
}

// Rows as PNG stores them: RGBA, or RGB when every texel is opaque.
std::vector<uint8_t> RawRows(int width, int height, std::span<const Color32> pixels, bool rgb)
{
    std::vector<uint8_t> raw;
    if (!rgb) {
        raw.resize(pixels.size() * 4);
        std::memcpy(raw.data(), pixels.data(), raw.size());
        return raw;
    }
    // Three bytes a texel with no row padding: a 2 x 2 opaque picture takes 12 bytes instead of
    // 16.
    raw.resize(size_t(width) * size_t(height) * 3);
    uint8_t* out = raw.data();
    for (const Color32& c : pixels) {
        *out++ = c.r;
        *out++ = c.g;
        *out++ = c.b;
    }
    return raw;
}

// Row y of the picture, counted from its top.
const Color32* TopRow(std::span<const Color32> pixels, int width, int height, RowOrder order, int y)
{
    // For BottomFirst the index is mirrored: with height 4, picture row 0 is stored row 3 and
    // picture row 3 is stored row 0.
    const int stored = order == RowOrder::TopFirst ? y : height - 1 - y;
    return &pixels[size_t(stored) * size_t(width)];
}

// A row as PNG stores it: RGBA as the texels lie, or packed RGB when every texel is opaque.
const uint8_t* RawRow(const Color32* row, int width, bool rgb, uint8_t* packed)
{
    // RGBA needs no copy: the result points into the caller's texels and packed is not touched, so
    // it may be null here. For RGB the result is packed itself, valid until that buffer is filled
    // again.
    if (!rgb) {
        return reinterpret_cast<const uint8_t*>(row);
    }
    uint8_t* out = packed;
    for (int x = 0; x < width; ++x) {
        *out++ = row[x].r;
        *out++ = row[x].g;
        *out++ = row[x].b;
    }
    return packed;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    // PNG integers are big-endian, so the high byte goes first: 13 becomes 0, 0, 0, 13.
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

} // namespace

bool HasSpng()
{
#if VORALIND_HAVE_SPNG
    return true;
#else
    return false;
#endif
}

bool HasDeflate()
{
#if VORALIND_HAVE_LIBDEFLATE
    return true;
#else
    return false;
#endif
}

RowFilter ChooseFilter(int width, int height, std::span<const Color32> pixels, RowOrder order)
{
    // Every fourth row is enough to tell a painted surface from a shaded picture.
    size_t repeats = 0;
    size_t total = 0;
    for (int y = 0; y < height; y += 4) {
        const Color32* row = TopRow(pixels, width, height, order, y);
        for (int x = 1; x < width; ++x) {
            // Compares whole texels, alpha included, with their left neighbour; x starts at 1
            // because the first texel has none.
            repeats += row[x] == row[x - 1] ? 1 : 0;
        }
        total += size_t(width - 1);
    }
    // A tie goes to None: of 4 pairs, 2 repeats give 4 >= 4 and None, 1 repeat gives 2 < 4 and Up.
    // A picture one texel wide has no pairs, so 0 >= 0 also gives None.
    return repeats * 2 >= total ? RowFilter::None : RowFilter::Up;
}

// Deflate encoder: filter every row, one zlib stream in one IDAT chunk.

#if VORALIND_HAVE_LIBDEFLATE
namespace {

void FilterRow(RowFilter filter, const uint8_t* row, const uint8_t* prev, size_t n, size_t bpp, uint8_t* out)
{
    // The first row has no row above (PNG reads it as zeros) and the first texel no left one.
    if (!prev && (filter == RowFilter::Up || filter == RowFilter::Paeth)) {
        // With zeros above, Up subtracts nothing, which is None. Paeth has b = c = 0, so p = a and
        // the prediction is the left byte, which is Sub. The replacement gives the same bytes
        // without reading the null prev.
        filter = filter == RowFilter::Up ? RowFilter::None : RowFilter::Sub;
    }
    switch (filter) {
    case RowFilter::None:
    case RowFilter::Auto: // resolved by the caller
        std::memcpy(out, row, n);
        break;
    case RowFilter::Sub:
        std::memcpy(out, row, bpp);
        for (size_t i = bpp; i < n; ++i) {
            // Differences wrap modulo 256, and a decoder's addition wraps back: 3 after 5 is
            // stored as 254, and 254 + 5 gives 3 again.
            out[i] = uint8_t(row[i] - row[i - bpp]);
        }
        break;
    case RowFilter::Up:
        for (size_t i = 0; i < n; ++i) {
            out[i] = uint8_t(row[i] - prev[i]);
        }
        break;
    case RowFilter::Average:
        for (size_t i = 0; i < n; ++i) {
            const int left = i >= bpp ? row[i - bpp] : 0;
            const int up = prev ? prev[i] : 0;
            // The sum is formed in int, so it cannot wrap at 8 bits: 255 and 255 average to 255.
            // The halving rounds down, as PNG decoders do.
            out[i] = uint8_t(row[i] - ((left + up) >> 1));
        }
        break;
    case RowFilter::Paeth:
        for (size_t i = 0; i < n; ++i) {
            const int a = i >= bpp ? row[i - bpp] : 0;
            const int b = prev[i];
            const int c = i >= bpp ? prev[i - bpp] : 0;
            const int p = a + b - c;
            const int pa = std::abs(p - a);
            const int pb = std::abs(p - b);
            const int pc = std::abs(p - c);
            // Picks the neighbour nearest to p, with ties going to left, then up, then upper left;
            // a decoder repeats this choice, so the order is fixed. With a = 10, b = 20, c = 12, p
            // is 18, the distances are 8, 2 and 6, and b is predicted.
            const int pred = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
            out[i] = uint8_t(row[i] - pred);
        }
        break;
    }
}

struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

} // namespace
#endif

// Filters all rows into one buffer, compresses it in a single call and wraps the result in the
// three chunks a PNG needs. Auto is resolved before any row is written, so every row carries the
// same filter.
std::vector<uint8_t> EncodeDeflate(int width, int height, std::span<const Color32> pixels, int level,
                                   RowFilter filter, RowOrder order)
{
#if VORALIND_HAVE_LIBDEFLATE
    const bool rgb = IsOpaque(pixels);
    const int bpp = rgb ? 3 : 4;
    if (filter == RowFilter::Auto) {
        filter = ChooseFilter(width, height, pixels, order);
    }
    // Rows go straight from the texels into the filtered stream: the big buffers of an
    // export are fresh pages, and every extra copy pays their faults and clearing again.
    const size_t rowBytes = size_t(width) * size_t(bpp);
    // Each row is preceded by one byte naming its filter: 3 x 2 opaque texels give (9 + 1) * 2 =
    // 20 bytes.
    const size_t filteredSize = (rowBytes + 1) * size_t(height);
    const auto filtered = std::make_unique_for_overwrite<uint8_t[]>(filteredSize);
    // Two buffers used in turn by y & 1, because prev still points at the row above while the
    // current one is packed; a single buffer would overwrite it. For RGBA both stay empty.
    std::vector<uint8_t> packed[2];
    if (rgb) {
        packed[0].resize(rowBytes);
        packed[1].resize(rowBytes);
    }
    const uint8_t* prev = nullptr;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = RawRow(TopRow(pixels, width, height, order, y), width, rgb, packed[y & 1].data());
        uint8_t* out = &filtered[size_t(y) * (rowBytes + 1)];
        // Row 0 keeps the requested filter's number even where FilterRow substitutes another,
        // since both produce the same bytes there.
        out[0] = uint8_t(filter);
        FilterRow(filter, row, prev, rowBytes, size_t(bpp), out + 1);
        prev = row;
    }

    // A compressor per level, kept: making one costs more than a small picture's compression.
    // One set per thread: a compressor is not to be shared, and pictures may be encoded on
    // file-writing workers (FileBatch) as well as on the main thread.
    static thread_local std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressors[13];
    // Must come before the lookup: the level is the index into the 13 slots, so 0 becomes 1 and 20
    // becomes 12.
    level = std::clamp(level, 1, 12);
    if (!compressors[level]) {
        compressors[level].reset(libdeflate_alloc_compressor(level));
    }
    libdeflate_compressor* compressor = compressors[level].get();
    // A failed allocation leaves the slot null, so the next call on this thread tries again.
    if (!compressor) {
        return {};
    }
    const size_t bound = libdeflate_zlib_compress_bound(compressor, filteredSize);
    // Compressed apart and copied once: the bound is about the raw size, the stream a
    // small part of it, and only the pages written are ever touched.
    const auto deflated = std::make_unique_for_overwrite<uint8_t[]>(bound);
    const size_t size = libdeflate_zlib_compress(compressor, filtered.get(), filteredSize, deflated.get(), bound);
    // Zero means the compressor could not fit its output, never an empty stream.
    if (size == 0) {
        return {};
    }

    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> png(signature, signature + 8);
    // 8 for the signature, 25 for IHDR (13 data bytes plus 12 of framing), 12 + size for IDAT and
    // 12 for IEND. Every chunk is framed by 4 bytes each of length, type and CRC.
    png.reserve(8 + 25 + 12 + size + 12);
    auto chunk = [&png](const char type[4], const uint8_t* data, size_t bytes) {
        PutU32(png, uint32_t(bytes));
        // Taken after the length was written: the CRC covers the type and the data but not the
        // length, hence bytes + 4 below.
        const size_t start = png.size();
        png.insert(png.end(), type, type + 4);
        if (bytes > 0) {
            png.insert(png.end(), data, data + bytes);
        }
        PutU32(png, libdeflate_crc32(0, &png[start], bytes + 4));
    };
    uint8_t ihdr[13];
    for (int k = 0; k < 4; ++k) {
        // Big-endian again, width in bytes 0 to 3 and height in 4 to 7: a width of 640 is stored
        // as 0, 0, 2, 128.
        ihdr[k] = uint8_t(uint32_t(width) >> (24 - 8 * k));
        ihdr[4 + k] = uint8_t(uint32_t(height) >> (24 - 8 * k));
    }
    ihdr[8] = 8;             // bits per channel
    ihdr[9] = rgb ? 2 : 6;   // colour type: RGB or RGBA
    // Compression method deflate, the standard filter method with a filter byte per row, and no
    // interlacing.
    ihdr[10] = ihdr[11] = ihdr[12] = 0;
    chunk("IHDR", ihdr, sizeof(ihdr));
    chunk("IDAT", deflated.get(), size);
    chunk("IEND", nullptr, 0);
    return png;
#else
    (void)width;
    (void)height;
    (void)pixels;
    (void)level;
    (void)filter;
    (void)order;
    return {};
#endif
}

// libpng

namespace {
// Handed to libpng as its I/O pointer, so PngWrite can find the vector to append to.
struct PngWriteState {
    std::vector<uint8_t>* out;
};

void PngWrite(png_structp png, png_bytep data, png_size_t length)
{
    auto* state = static_cast<PngWriteState*>(png_get_io_ptr(png));
    state->out->insert(state->out->end(), data, data + length);
}
void PngFlush(png_structp) {}
// libpng requires that an error handler does not return, so this jumps to the setjmp in
// EncodeLibpngInto. The message is dropped and the caller only sees false.
void PngError(png_structp png, png_const_charp) { longjmp(png_jmpbuf(png), 1); }
void PngWarning(png_structp, png_const_charp) {}

// Everything that needs cleaning up lives outside the setjmp frame.
bool EncodeLibpngInto(std::vector<uint8_t>& out, const std::vector<uint8_t>& raw, int width, int height, bool rgb,
                      int level)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    PngWriteState state{&out};
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    const size_t rowBytes = size_t(width) * (rgb ? 3 : 4);
    for (int y = 0; y < height; ++y) {
        // libpng keeps these pointers instead of copying the rows, so raw and rows must outlive
        // png_write_png.
        rows[size_t(y)] = const_cast<png_bytep>(&raw[size_t(y) * rowBytes]);
    }
    // Set before the calls that write, so an error in any of them comes back here with a nonzero
    // value and the structs are freed once.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &state, PngWrite, PngFlush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, level);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
} // namespace

std::vector<uint8_t> EncodeLibpng(int width, int height, std::span<const Color32> topFirst, int level)
{
    const bool rgb = IsOpaque(topFirst);
    const std::vector<uint8_t> raw = RawRows(width, height, topFirst, rgb);
    std::vector<uint8_t> out;
    // A failure midway can leave part of a file in out; returning an empty vector keeps that from
    // passing as a picture.
    if (!EncodeLibpngInto(out, raw, width, height, rgb, level)) {
        return {};
    }
    return out;
}

std::optional<Image> DecodeLibpng(std::span<const uint8_t> bytes, std::string& error)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    // The simplified libpng API needs a zeroed struct with its version set before the first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    // Checked on the header alone, before the pixel buffer is allocated; at the limit of 16384 x
    // 16384 that buffer is 1 GiB.
    if (image.width == 0 || image.height == 0 || image.width > uint32_t(PngCodec::MaxDimension) ||
        image.height > uint32_t(PngCodec::MaxDimension)) {
        error = "picture size " + std::to_string(image.width) + " x " + std::to_string(image.height) + " not accepted";
        png_image_free(&image);
        return std::nullopt;
    }
    // Set between the two read calls: begin_read fills in the file's own format, and finish_read
    // converts to the one found here.
    image.format = PNG_FORMAT_RGBA;
    Image result;
    result.width = int(image.width);
    result.height = int(image.height);
    result.pixels.resize(size_t(image.width) * size_t(image.height));
    // A row stride of 0 means tightly packed rows, matching the vector's layout. On success libpng
    // releases its own state, so only the failure path frees it.
    if (!png_image_finish_read(&image, nullptr, result.pixels.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return result;
}

// libspng

std::vector<uint8_t> EncodeSpng(int width, int height, std::span<const Color32> topFirst, int level)
{
#if VORALIND_HAVE_SPNG
    const bool rgb = IsOpaque(topFirst);
    const std::vector<uint8_t> raw = RawRows(width, height, topFirst, rgb);
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    if (!ctx) {
        return {};
    }
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, level);
    spng_set_option(ctx, SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_UP);
    spng_ihdr ihdr{};
    ihdr.width = uint32_t(width);
    ihdr.height = uint32_t(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = rgb ? SPNG_COLOR_TYPE_TRUECOLOR : SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(ctx, &ihdr);
    std::vector<uint8_t> out;
    // FINALIZE also writes the closing chunk, so the buffer fetched next is a complete PNG.
    if (spng_encode_image(ctx, raw.data(), raw.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) == 0) {
        size_t size = 0;
        int err = 0;
        // The buffer passes to the caller, who must release it with free; it is copied into the
        // vector first.
        void* buffer = spng_get_png_buffer(ctx, &size, &err);
        if (buffer) {
            out.assign(static_cast<uint8_t*>(buffer), static_cast<uint8_t*>(buffer) + size);
            std::free(buffer);
        }
    }
    spng_ctx_free(ctx);
    return out;
#else
    (void)width;
    (void)height;
    (void)topFirst;
    (void)level;
    return {};
#endif
}

std::optional<Image> DecodeSpng(std::span<const uint8_t> bytes, std::string& error)
{
#if VORALIND_HAVE_SPNG
    spng_ctx* ctx = spng_ctx_new(0);
    if (!ctx) {
        error = "out of memory";
        return std::nullopt;
    }
    // Frees the context on every return below, including the early ones.
    struct Free {
        spng_ctx* ctx;
        ~Free() { spng_ctx_free(ctx); }
    } freeCtx{ctx};
    // Bounded chunk and picture sizes: a hostile file cannot make us allocate gigabytes.
    spng_set_image_limits(ctx, uint32_t(PngCodec::MaxDimension), uint32_t(PngCodec::MaxDimension));
    spng_set_chunk_limits(ctx, 64u << 20, 64u << 20);
    // A wrong checksum fails the decode for critical and ancillary chunks alike.
    spng_set_crc_action(ctx, SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    // The context reads from these bytes in place, so they must stay alive until decoding ends.
    // From here err holds the first failure, and each later step is skipped once it is set.
    int err = spng_set_png_buffer(ctx, bytes.data(), bytes.size());
    spng_ihdr ihdr{};
    if (!err) {
        err = spng_get_ihdr(ctx, &ihdr);
    }
    size_t size = 0;
    if (!err) {
        err = spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size);
    }
    Image result;
    if (!err) {
        result.width = int(ihdr.width);
        result.height = int(ihdr.height);
        // The decoder writes size bytes into a vector of size / 4 texels, so both must describe
        // the same picture: 2 x 2 must give 16.
        if (size != size_t(result.width) * size_t(result.height) * 4) {
            error = "unexpected decoded size";
            return std::nullopt;
        }
        result.pixels.resize(size / 4);
        // The TRNS flag turns a PNG's transparency chunk into alpha; without it such texels would
        // come out opaque.
        err = spng_decode_image(ctx, result.pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    }
    if (err) {
        error = spng_strerror(err);
        return std::nullopt;
    }
    return result;
#else
    (void)bytes;
    error = "libspng not available";
    return std::nullopt;
#endif
}

} // namespace voralind::PngBackends
