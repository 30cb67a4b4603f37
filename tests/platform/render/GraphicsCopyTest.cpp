// Graphics copies: exact copies, block copies and the scaled copy (Blit).
#include "platform/core/Log.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace voralind {
namespace {

// A texel value that differs everywhere, so misplaced copies show.
Color32 Pattern(int x, int y) { return {uint8_t(x * 7 + y), uint8_t(x ^ y), uint8_t(y * 3), uint8_t(255 - x)}; }

// Rows follow one another from y = 0, with texel (x, y) at y × width + x, so a test can compare
// against Pattern(x, y) directly.
void FillPattern(Texture& t)
{
    std::vector<Color32> px(size_t(t.Width()) * size_t(t.Height()));
    for (int y = 0; y < t.Height(); ++y) {
        for (int x = 0; x < t.Width(); ++x) {
            px[size_t(y) * size_t(t.Width()) + size_t(x)] = Pattern(x, y);
        }
    }
    t.SetPixels32(px);
}

TEST(GraphicsCopyTest, CopyTextureIsExact)
{
    // Odd, unequal sides, so that swapped axes or a wrong row length can't go unnoticed.
    Texture2D source(37, 21);
    FillPattern(source);
    RenderTexture copy(37, 21);
    Graphics::CopyTexture(source, copy); // creates the released target
    EXPECT_TRUE(copy.IsCreated());
    EXPECT_TRUE(std::equal(copy.Pixels32().begin(), copy.Pixels32().end(), source.Pixels32().begin()));
    // The copy marks the whole target as changed.
    EXPECT_EQ(copy.DirtyRect(), (RectInt{0, 0, 37, 21}));
}

TEST(GraphicsCopyTest, CopyTextureOfDifferentSizesIsRefused)
{
    // Must exist before the copy, to catch the error it logs.
    LogCapture log;
    Texture2D source(4, 4);
    RenderTexture copy(4, 5);
    copy.Create();
    // Gives the target known contents, so the check below can tell that a refused copy wrote
    // nothing.
    copy.Clear(Color32{1, 1, 1, 1});
    Graphics::CopyTexture(source, copy);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CopyTexture: sizes differ"));
    EXPECT_EQ(copy.GetPixel32(0, 0), (Color32{1, 1, 1, 1}));
}

TEST(GraphicsCopyTest, BlockCopiesAreCutAtBothTextures)
{
    Texture2D source(8, 8);
    FillPattern(source);
    Texture2D target(5, 5);
    // A flat colour marks the texels that the copy must leave alone.
    target.Fill({9, 9, 9, 9});
    // From (-2, 6): only source x 0..5, y 6..7 exist; placed at (3, -1): only x 3..4, y 0 fit.
    Graphics::CopyTexture(source, {-2, 6, 8, 4}, target, 1, -1);
    // The block keeps its placement: target (x, y) holds source (x - 3, y + 7).
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Block column 0 is source x −2 and goes to target x 1, so source x 0 lands on 3.
            // Source row 6 would land on −1 and is cut, which leaves row 7 for target row 0.
            const bool copied = x >= 3 && y == 0;
            EXPECT_EQ(target.GetPixel32(x, y), copied ? Pattern(x - 3, y + 7) : (Color32{9, 9, 9, 9})) << x << "," << y;
        }
    }
}

// A 2048² to 512² scaled copy gives every texel the rounded mean of its 4 × 4 block.
TEST(GraphicsCopyTest, ShrinkingAveragesEachBlock)
{
    RenderTexture source(2048, 2048);
    std::vector<Color32> px(2048u * 2048u);
    for (int y = 0; y < 2048; ++y) {
        for (int x = 0; x < 2048; ++x) {
            // Each channel tests something else: red varies within the block, green is constant
            // there and must come out unchanged, blue has a single bright texel, and alpha ends on
            // exact halves. The first block's alphas 0 to 3 average 1.5, which must give 2.
            px[size_t(y) * 2048 + size_t(x)] = {uint8_t((x * 37 + y * 11) & 255), uint8_t((x / 4 + y / 4) & 255),
                                                uint8_t(((x & 3) == 0 && (y & 3) == 0) ? 255 : 0), uint8_t(x & 255)};
        }
    }
    source.SetPixels32(px);
    RenderTexture small(512, 512);
    small.Create();
    Graphics::Blit(source, small);
    // Checks a sample of the texels; the odd steps reach even and odd rows and columns.
    for (int y = 0; y < 512; y += 7) {
        for (int x = 0; x < 512; x += 5) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 4; ++dy) {
                for (int dx = 0; dx < 4; ++dx) {
                    const Color32 c = px[size_t(y * 4 + dy) * 2048 + size_t(x * 4 + dx)];
                    sum[0] += c.r;
                    sum[1] += c.g;
                    sum[2] += c.b;
                    sum[3] += c.a;
                }
            }
            const Color32 got = small.GetPixel32(x, y);
            // Adding half the divisor before the whole-number division rounds to nearest, with
            // halves going up.
            EXPECT_EQ(got.r, (sum[0] + 8) / 16) << x << "," << y;
            EXPECT_EQ(got.g, (sum[1] + 8) / 16);
            EXPECT_EQ(got.b, (sum[2] + 8) / 16); // one white texel in sixteen: 16
            EXPECT_EQ(got.a, (sum[3] + 8) / 16);
        }
    }
}

TEST(GraphicsCopyTest, ShrinkingByAnyWholeFactorGivesTheBlockMeans)
{
    // 52 / 4 = 13: an odd number of blocks across, for kernels that take two at a time.
    const std::pair<int, int> cases[] = {{48, 2}, {48, 3}, {48, 4}, {52, 4}, {48, 6}, {48, 8}, {48, 16}, {48, 24}};
    // Each size is a multiple of its factor, so the blocks fill the source exactly with no part
    // left over.
    for (const auto& [size, k] : cases) {
        Texture2D source(size, size);
        FillPattern(source);
        Texture2D small(size / k, size / k);
        Graphics::Blit(source, small);
        for (int y = 0; y < small.Height(); ++y) {
            for (int x = 0; x < small.Width(); ++x) {
                int sum[4] = {0, 0, 0, 0};
                for (int dy = 0; dy < k; ++dy) {
                    for (int dx = 0; dx < k; ++dx) {
                        // Worked out from the pattern, not read back from the source texture, so
                        // the expected mean doesn't depend on the texture code.
                        const Color32 c = Pattern(x * k + dx, y * k + dy);
                        sum[0] += c.r;
                        sum[1] += c.g;
                        sum[2] += c.b;
                        sum[3] += c.a;
                    }
                }
                // n / 2 is the rounding term. For factor 3, n is 9 and the term 4: a sum of 13
                // gives 17 / 9 = 1, and 14 gives 18 / 9 = 2.
                const int n = k * k;
                EXPECT_EQ(small.GetPixel32(x, y), (Color32{uint8_t((sum[0] + n / 2) / n), uint8_t((sum[1] + n / 2) / n),
                                                           uint8_t((sum[2] + n / 2) / n), uint8_t((sum[3] + n / 2) / n)}))
                    << "factor " << k << " texel " << x << "," << y;
            }
        }
    }
}

TEST(GraphicsCopyTest, ShrinkingByAFractionWeighsTheCoveredParts)
{
    // Three texels into two: each takes one whole texel and half of the middle one.
    Texture2D source(3, 1);
    source.SetPixels32(std::vector<Color32>{{0, 0, 0, 0}, {90, 90, 90, 90}, {180, 180, 180, 180}});
    // A target texel spans 3 / 2 = 1.5 source texels: the first covers 0 to 1.5, the second 1.5 to
    // 3. The weights therefore add up to 1.5, the divisor below.
    Texture2D target(2, 1);
    Graphics::Blit(source, target);
    EXPECT_EQ(target.GetPixel32(0, 0).r, 30);  // (0 × 1 + 90 × 0.5) / 1.5
    EXPECT_EQ(target.GetPixel32(1, 0).r, 150); // (90 × 0.5 + 180 × 1) / 1.5
}

TEST(GraphicsCopyTest, GrowingSamplesBilinearly)
{
    Texture2D source(2, 1);
    source.SetPixels32(std::vector<Color32>{{0, 0, 0, 255}, {200, 0, 0, 255}});
    Texture2D target(4, 1);
    Graphics::Blit(source, target);
    // Destination centres at 0.25, 0.75, 1.25, 1.75 source texels (clamped at the edges).
    EXPECT_EQ(target.GetPixel32(0, 0).r, 0);
    // Source centres lie at 0.5 and 1.5, so 0.75 is a quarter of the way between them: 200 × 0.25
    // = 50.
    EXPECT_EQ(target.GetPixel32(1, 0).r, 50);
    EXPECT_EQ(target.GetPixel32(2, 0).r, 150);
    // 1.75 is past the last source centre, so the edge texel is used unmixed.
    EXPECT_EQ(target.GetPixel32(3, 0).r, 200);
}

TEST(GraphicsCopyTest, BlitOfEqualSizesIsExact)
{
    Texture2D source(9, 9);
    FillPattern(source);
    Texture2D target(9, 9);
    // With equal sizes there is nothing to filter, and every byte must survive the scaled path.
    Graphics::Blit(source, target);
    EXPECT_EQ(target.GetPixels32(), source.GetPixels32());
}

TEST(GraphicsCopyTest, BlitFromAReleasedTextureClearsTheTarget)
{
    RenderTexture source(4, 4); // never created: reads as transparent black
    Texture2D target(2, 2);
    // Filled first, so that a cleared target can be told from one the call never touched.
    target.Fill({9, 9, 9, 9});
    Graphics::Blit(source, target);
    EXPECT_EQ(target.GetPixel32(1, 1), (Color32{0, 0, 0, 0}));
}

} // namespace
} // namespace voralind
