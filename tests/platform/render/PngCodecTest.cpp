// PngCodec and Texture2D's PNG loading and saving: exact round trips, the row order of
// pictures, and bad data.
#include "platform/core/Log.h"
#include "platform/render/PngBackends.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace voralind {
namespace {

// Fills a picture from a seeded generator, so the same arguments give the same texels on every
// run. One 32-bit draw supplies the four channels of a texel, a byte each; with opaque set the top
// byte is dropped and alpha is 255.
std::vector<Color32> Noise(int w, int h, bool opaque, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<Color32> px(size_t(w) * size_t(h));
    for (Color32& c : px) {
        const uint32_t r = rng();
        c = {uint8_t(r), uint8_t(r >> 8), uint8_t(r >> 16), opaque ? uint8_t(255) : uint8_t(r >> 24)};
    }
    return px;
}

TEST(PngCodecTest, RoundTripIsExact)
{
    struct Case {
        int w;
        int h;
        bool opaque; // opaque pictures are written as RGB
    };
    // The sizes include a single texel, odd widths and a picture much wider than it is high. The
    // seed depends on the size, for example 37 × 31 + 19 = 1166, so each case has its own noise.
    for (const Case c : {Case{1, 1, false}, Case{37, 19, false}, Case{64, 64, true}, Case{300, 7, false}}) {
        const std::vector<Color32> px = Noise(c.w, c.h, c.opaque, uint32_t(c.w * 31 + c.h));
        const std::vector<uint8_t> png = PngCodec::Encode(c.w, c.h, px);
        ASSERT_FALSE(png.empty());
        const std::optional<DecodedImage> back = PngCodec::Decode(png);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->width, c.w);
        EXPECT_EQ(back->height, c.h);
        // The comparison covers all four channels, so colour stored under an alpha of zero has to
        // survive as well.
        EXPECT_EQ(back->pixels, px) << c.w << "x" << c.h;
    }
}

// Flat areas with strokes, where the encoder picks no filter, and a shaded picture,
// where it picks Up; both come back exactly, through either decoder.
TEST(PngCodecTest, BothFiltersAndDecodersRoundTrip)
{
    // Alpha is 0 but the colour is not, so a codec that dropped the colour of clear texels would
    // fail here.
    std::vector<Color32> flat(128 * 128, Color32{237, 204, 179, 0});
    for (int i = 0; i < 128; ++i) {
        // One texel per row, at x = y, makes a diagonal stroke.
        flat[size_t(i) * 128 + size_t(i)] = {200, 40, 30, 255};
    }
    std::vector<Color32> shaded(128 * 128);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            // The largest values are 127 × 2 = 254 and 127 + 127 = 254, so no channel wraps. Each
            // texel differs from the one in the next row by the same (0, 2, 1, 0), which is why
            // subtracting the row above suits this picture.
            shaded[size_t(y) * 128 + size_t(x)] = {uint8_t(x * 2), uint8_t(y * 2), uint8_t(x + y), 255};
        }
    }
    // The two choices are asserted first; otherwise the loop below could pass while covering a
    // single filter.
    EXPECT_EQ(PngBackends::ChooseFilter(128, 128, flat), PngBackends::RowFilter::None);
    EXPECT_EQ(PngBackends::ChooseFilter(128, 128, shaded), PngBackends::RowFilter::Up);
    for (const auto* px : {&flat, &shaded}) {
        const std::vector<uint8_t> png = PngCodec::Encode(128, 128, *px);
        std::string error;
        const auto viaLibpng = PngBackends::DecodeLibpng(png, error);
        ASSERT_TRUE(viaLibpng.has_value()) << error;
        // Backends work top row first; the flat picture is symmetric enough not to care, so compare flipped.
        std::vector<Color32> topFirst(px->size());
        for (int y = 0; y < 128; ++y) {
            // Row 0 of the copy is taken from row 127 of the source, row 1 from row 126, and so
            // on.
            std::copy_n(&(*px)[size_t(127 - y) * 128], 128, &topFirst[size_t(y) * 128]);
        }
        EXPECT_EQ(viaLibpng->pixels, topFirst);
        // The second decoder is optional in a build. Without it the libpng comparison above still
        // runs.
        if (PngBackends::HasSpng()) {
            const auto viaSpng = PngBackends::DecodeSpng(png, error);
            ASSERT_TRUE(viaSpng.has_value()) << error;
            EXPECT_EQ(viaSpng->pixels, topFirst);
        }
    }
}

TEST(PngCodecTest, EveryFilterRoundTrips)
{
    const std::vector<Color32> px = Noise(33, 17, false, 9);
    // The filter is passed in and not chosen from the picture, so filters that ChooseFilter might
    // not pick for this noise are covered too.
    for (auto filter : {PngBackends::RowFilter::None, PngBackends::RowFilter::Sub, PngBackends::RowFilter::Up,
                        PngBackends::RowFilter::Average, PngBackends::RowFilter::Paeth}) {
        if (!PngBackends::HasDeflate()) {
            GTEST_SKIP() << "libdeflate not available";
        }
        const std::vector<uint8_t> png = PngBackends::EncodeDeflate(33, 17, px, 1, filter);
        std::string error;
        const auto back = PngBackends::DecodeLibpng(png, error);
        ASSERT_TRUE(back.has_value()) << error;
        // No flip is needed here: the encoder and decoder of PngBackends take rows in the same
        // order, unlike PngCodec::Encode above, whose input starts at the bottom row.
        EXPECT_EQ(back->pixels, px) << int(filter);
    }
}

// Row 0 of a texture is v = 0, the bottom; a picture's first row is its top.
TEST(PngCodecTest, TheTopOfThePictureIsTheTopRowOfTheTexture)
{
    // Width and height differ and a single texel is marked, so a swapped axis or a missing flip
    // puts the red texel somewhere else.
    Texture2D t(2, 3);
    t.SetPixel32(0, 2, {255, 0, 0, 255}); // top-left as the picture is seen
    const std::vector<uint8_t> png = t.EncodeToPNG();
    std::string error;
    // Decoding with the backend shows the row order inside the file. The round trip below could
    // not: if saving and loading both forgot to flip, it would still match.
    const auto topFirst = PngBackends::DecodeLibpng(png, error);
    ASSERT_TRUE(topFirst.has_value());
    EXPECT_EQ(topFirst->pixels[0], (Color32{255, 0, 0, 255}));
    // Starts at 1 × 1 to show that loading takes over the size of the picture.
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.Size(), Vector2Int(2, 3));
    EXPECT_EQ(back.GetPixel32(0, 2), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(back.GetPixels32(), t.GetPixels32());
}

TEST(PngCodecTest, BadDataIsAnErrorAndLeavesTheTextureAlone)
{
    Texture2D t(2, 2);
    t.Fill({1, 2, 3, 4});
    const std::vector<uint8_t> good = t.EncodeToPNG();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // Keeps the first half of the bytes, so the file begins correctly and then stops.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2));
    std::vector<uint8_t> corrupt = good;
    // XOR with a non-zero value always changes the byte, whatever it was.
    corrupt[corrupt.size() / 2] ^= 0x5A; // breaks a checksum
    const Case cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"truncated", truncated},
        {"corrupt", corrupt},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps an error logged by one case from satisfying the check
        // of the next.
        LogCapture log;
        // The target is 3 × 3 while the damaged files come from a 2 × 2 picture, so a load that
        // resized before it failed would show up in the size.
        Texture2D target(3, 3);
        target.Fill({9, 9, 9, 9});
        EXPECT_FALSE(target.LoadImage(c.bytes)) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not decode PNG")) << c.name;
        EXPECT_EQ(target.Size(), Vector2Int(3, 3));
        EXPECT_EQ(target.GetPixel32(1, 1), (Color32{9, 9, 9, 9}));
    }
}

TEST(PngCodecTest, EncodingNothingIsAnError)
{
    LogCapture log;
    EXPECT_TRUE(PngCodec::Encode(0, 4, {}).empty());
    // Three pixels are given where 2 × 2 needs four. Like the zero width above, this gives an
    // empty result and one error.
    EXPECT_TRUE(PngCodec::Encode(2, 2, std::vector<Color32>(3)).empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(PngCodecTest, LoadsPicturesFromFiles)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "voralind-png-test";
    std::filesystem::create_directories(dir);
    Texture2D t(5, 4);
    t.SetPixels32(Noise(5, 4, false, 3));
    const std::vector<uint8_t> png = t.EncodeToPNG();
    {
        // Binary mode keeps the bytes from being changed on platforms that translate line ends.
        // The enclosing braces destroy the stream, which flushes and closes the file before it is
        // loaded below.
        std::ofstream out(dir / "finishPlate.png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
    const auto loaded = Texture2D::LoadFromFile(dir / "finishPlate.png");
    ASSERT_NE(loaded, nullptr);
    // The texture is named after the file without its extension.
    EXPECT_EQ(loaded->Name(), "finishPlate");
    EXPECT_EQ(loaded->GetPixels32(), t.GetPixels32());

    LogCapture log;
    EXPECT_EQ(Texture2D::LoadFromFile(dir / "missing.png"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not open picture"));
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace voralind

namespace voralind {
namespace {

TEST(PngCodecFileTest, AFolderOrAPipeInPlaceOfAPictureIsRefusedWithoutThrowingOrWaiting)
{
    // A folder named "finishPlate.png" once crashed every launch; a pipe hung it.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "voralind-png-file-test";
    // Leftovers of a run that ended early must go first, because mkfifo fails when the path
    // already exists.
    std::filesystem::remove_all(root);
    // Creates the root as well as a folder with a picture's name; the pipe below needs the root to
    // exist.
    std::filesystem::create_directories(root / "finishPlate.png");
    // Opening a pipe for reading normally blocks until something opens it for writing. Nothing
    // here ever does, so a plain open in DecodeFile would hang this test.
    ASSERT_EQ(::mkfifo((root / "mainTex.png").c_str(), 0600), 0);
    for (const char* name : {"finishPlate.png", "mainTex.png", "absent.png"}) {
        LogCapture log;
        // The folder, the pipe and the absent file must all end the same way: no image and the
        // same logged message.
        EXPECT_FALSE(PngCodec::DecodeFile(root / name).has_value()) << name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not open picture")) << name;
    }
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace voralind
