// Texture2D and RenderTexture: the CPU texel stores, their change tracking for the GPU
// mirror, and the render texture lifecycle.
#include "platform/core/Log.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

namespace voralind {
namespace {

// Pins the rectangle arithmetic first, then drives the two texel stores through their public
// calls, with no render device attached. Texels go in by single writes, blocks, fills and clears
// and are read back by coordinate, so a slip in the layout shows up as a wrong colour. The version
// and the dirty rectangle are read around writes: the version tells that something changed, the
// rectangle what has to be uploaded. A render texture adds a lifecycle on top, where its size
// outlives its texels.
TEST(RectIntTest, UnionAndIntersect)
{
    const RectInt a{0, 0, 4, 4};
    const RectInt b{2, 3, 4, 4};
    // The far edges are max(4, 2 + 4) = 6 and max(4, 3 + 4) = 7, measured from the shared origin
    // 0, 0.
    EXPECT_EQ(a.Union(b), (RectInt{0, 0, 6, 7}));
    // x runs from 2 to min(4, 6) = 4 and y from 3 to min(4, 7) = 4, which leaves 2 by 1.
    EXPECT_EQ(a.Intersect(b), (RectInt{2, 3, 2, 1}));
    EXPECT_TRUE(a.Intersect({5, 5, 1, 1}).IsEmpty());
    EXPECT_EQ(a.Union({}), a);
    // An empty rectangle adds nothing to a union. Taken as a point at the origin it would stretch
    // b to {0, 0, 6, 7}.
    EXPECT_EQ(RectInt{}.Union(b), b);
}

TEST(Texture2DTest, StartsTransparentBlack)
{
    Texture2D t(3, 2);
    EXPECT_TRUE(t.IsCreated());
    EXPECT_TRUE(t.IsSRGB());
    ASSERT_EQ(t.Pixels32().size(), 6u);
    for (const Color32& c : t.Pixels32()) {
        EXPECT_EQ(c, (Color32{0, 0, 0, 0}));
    }
}

TEST(Texture2DTest, PixelsAreRowMajorFromTheBottomRow)
{
    Texture2D t(3, 2);
    t.SetPixel32(2, 1, {1, 2, 3, 4});
    // The index is y * width + x, here 1 * 3 + 2 = 5.
    EXPECT_EQ(t.Pixels32()[5], (Color32{1, 2, 3, 4})); // row 1, column 2
    EXPECT_EQ(t.GetPixel32(2, 1), (Color32{1, 2, 3, 4}));
    // Reads clamp to the edge; writes outside are ignored.
    EXPECT_EQ(t.GetPixel32(9, 9), (Color32{1, 2, 3, 4}));
    t.SetPixel32(-1, 0, {9, 9, 9, 9});
    // Without a bounds check, column 3 of row 0 would land on index 3, the first texel of row 1.
    // The loop below would catch that.
    t.SetPixel32(3, 0, {9, 9, 9, 9});
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(t.Pixels32()[i], (Color32{0, 0, 0, 0}));
    }
}

TEST(Texture2DTest, BilinearSamplesBetweenTexelCentres)
{
    Texture2D t(2, 1);
    t.SetPixel32(0, 0, {0, 0, 0, 255});
    t.SetPixel32(1, 0, {255, 255, 255, 255});
    EXPECT_NEAR(t.GetPixelBilinear(0.25f, 0.5f).r, 0.0f, 1e-6f); // centre of texel 0
    // Texel centres lie at (i + 0.5) / width, so at 0.25 and 0.75 here. 0.5 is halfway between
    // them and weighs both equally.
    EXPECT_NEAR(t.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-6f);
    EXPECT_NEAR(t.GetPixelBilinear(0.75f, 0.5f).r, 1.0f, 1e-6f);
    EXPECT_NEAR(t.GetPixelBilinear(1.0f, 0.5f).r, 1.0f, 1e-6f); // clamped
}

TEST(Texture2DTest, BlocksAreReadAndWrittenRowByRow)
{
    Texture2D t(4, 4);
    const std::vector<Color32> block = {{1, 0, 0, 1}, {2, 0, 0, 1}, {3, 0, 0, 1}, {4, 0, 0, 1}};
    ASSERT_TRUE(t.SetPixels32({1, 2, 2, 2}, block));
    EXPECT_EQ(t.GetPixel32(1, 2).r, 1);
    EXPECT_EQ(t.GetPixel32(2, 2).r, 2);
    EXPECT_EQ(t.GetPixel32(1, 3).r, 3);
    EXPECT_EQ(t.GetPixels32({1, 2, 2, 2}), block);
}

TEST(Texture2DTest, BadBlocksAreRefusedWithAnError)
{
    LogCapture log;
    Texture2D t(4, 4);
    const uint64_t version = t.Version();
    EXPECT_FALSE(t.SetPixels32(std::vector<Color32>(15)));
    // The count of 4 is right, but 3 + 2 = 5 runs past the edge at 4. Blocks are refused whole,
    // not clipped.
    EXPECT_FALSE(t.SetPixels32({3, 3, 2, 2}, std::vector<Color32>(4)));
    EXPECT_TRUE(t.GetPixels32({-1, 0, 2, 2}).empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    // A refused write must not look like a change, or the mirror would upload for nothing.
    EXPECT_EQ(t.Version(), version);
}

// The GPU mirror uploads the dirty rectangle; every change grows it and bumps the version.
TEST(Texture2DTest, ChangesGrowTheDirtyRectangle)
{
    Texture2D t(8, 8);
    t.ClearDirtyRect();
    EXPECT_TRUE(t.DirtyRect().IsEmpty());
    uint64_t version = t.Version();
    t.SetPixel32(1, 1, {1, 1, 1, 1});
    EXPECT_EQ(t.DirtyRect(), (RectInt{1, 1, 1, 1}));
    EXPECT_GT(t.Version(), version);
    t.SetPixels32({4, 5, 2, 2}, std::vector<Color32>(4));
    // The union reaches from 1, 1 to 4 + 2 = 6 and 5 + 2 = 7, so it is 5 wide and 6 high and
    // covers untouched texels too.
    EXPECT_EQ(t.DirtyRect(), (RectInt{1, 1, 5, 6}));
    t.ClearDirtyRect();
    version = t.Version();
    // Asking for the texels is enough to mark them dirty; nothing is written here.
    t.PixelsForWrite({6, 0, 10, 1}); // clipped to the texture
    EXPECT_EQ(t.DirtyRect(), (RectInt{6, 0, 2, 1}));
    EXPECT_GT(t.Version(), version);
    t.ClearDirtyRect();
    version = t.Version();
    // A readback bumps the version but leaves the dirty rectangle empty, so these texels are not
    // queued for upload.
    t.PixelsForReadback();
    EXPECT_TRUE(t.DirtyRect().IsEmpty());
    EXPECT_GT(t.Version(), version);
}

TEST(Texture2DTest, ReinitializeChangesTheSize)
{
    Texture2D t(2, 2);
    t.Fill({5, 5, 5, 5});
    t.Reinitialize(3, 1);
    EXPECT_EQ(t.Size(), Vector2Int(3, 1));
    EXPECT_EQ(t.GetPixel32(2, 0), (Color32{0, 0, 0, 0}));
}

TEST(Texture2DTest, ReadPixelsCopiesFromARenderTexture)
{
    RenderTexture rt(4, 4);
    rt.Create();
    rt.Clear(Color32{10, 20, 30, 40});
    rt.SetPixel32(3, 3, {1, 2, 3, 4});
    Texture2D t(2, 2);
    // Only 2 by 2 texels of the source lie inside the rectangle, so source 3, 3 ends up at 3 - 2 =
    // 1 on both axes.
    t.ReadPixels(rt, {2, 2, 4, 4}, 0, 0); // cut to the source and the destination
    EXPECT_EQ(t.GetPixel32(0, 0), (Color32{10, 20, 30, 40}));
    EXPECT_EQ(t.GetPixel32(1, 1), (Color32{1, 2, 3, 4}));
}

TEST(RenderTextureTest, IsCreatedAndReleasedExplicitly)
{
    RenderTexture rt({.width = 4, .height = 2, .depthBufferBits = 24, .sRGB = true});
    EXPECT_FALSE(rt.IsCreated());
    EXPECT_EQ(rt.DepthBufferBits(), 24);
    EXPECT_EQ(rt.GetPixel32(0, 0), (Color32{0, 0, 0, 0}));
    ASSERT_TRUE(rt.Create());
    rt.Clear(Color{1.0f, 0.5f, 0.0f, 1.0f});
    // 0.5 * 255 = 127.5 rounds up to 128. The sRGB flag does not change the stored bytes.
    EXPECT_EQ(rt.GetPixel32(3, 1), (Color32{255, 128, 0, 255}));
    rt.Release();
    EXPECT_FALSE(rt.IsCreated());
    EXPECT_EQ(rt.Width(), 4);
    EXPECT_TRUE(rt.Pixels32().empty());
    // Writing into a released texture creates it again, cleared.
    rt.SetPixel32(0, 0, {1, 1, 1, 1});
    EXPECT_TRUE(rt.IsCreated());
    EXPECT_EQ(rt.GetPixel32(1, 0), (Color32{0, 0, 0, 0}));
}

TEST(RenderTextureTest, AnEmptySizeCannotBeCreated)
{
    LogCapture log;
    RenderTexture rt(0, 16);
    EXPECT_FALSE(rt.Create());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot create render texture"));
}

TEST(TextureTest, IdsAreUnique)
{
    Texture2D a(1, 1);
    Texture2D b(1, 1);
    RenderTexture c(1, 1);
    EXPECT_NE(a.Id(), b.Id());
    EXPECT_NE(b.Id(), c.Id());
}

} // namespace
} // namespace voralind
