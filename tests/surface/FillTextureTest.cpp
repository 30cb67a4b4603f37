// The flood fill: it ends for any fill colour, fills only what is connected to its
// seeds through blank texels, yields a frame after every 18,900 queue entries, writes
// back only the texels it filled (scaled up) so earlier strokes keep their resolution,
// completes with nothing to fill, and its write-back is undoable.
#include "platform/render/Graphics.h"
#include "surface/DrawCommandBuffer.h"
#include "surface/FillTexture.h"
#include "surface/RenderTextureUtils.h"
#include "tests/support/GameTest.h"

namespace voralind::testing {
namespace {

struct Runner : Component {};

const Color Blank{1, 1, 1, 0};
const Color Paint{0.8f, 0.1f, 0.1f, 1.0f};
const Color Ink{0.1f, 0.1f, 0.6f, 1.0f};

class FillTextureTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        LoadScene([this](Engine& e) { runner = e.CreateObject("Runner")->AddComponent<Runner>(); });
    }

    // A CPU copy of the given size, blank, with an opaque square ring around (cx, cy).
    static Texture2DPtr Ring(int size, int cx, int cy, int radius)
    {
        auto t = std::make_shared<Texture2D>(size, size);
        t->Fill(Color32::FromColor(Blank));
        for (int y = cy - radius; y <= cy + radius; ++y) {
            for (int x = cx - radius; x <= cx + radius; ++x) {
                if (std::max(std::abs(x - cx), std::abs(y - cy)) == radius) {
                    t->SetPixel(x, y, Paint);
                }
            }
        }
        return t;
    }
    // Starts a fill and counts the frames until it completes.
    int RunFill(FillTexture& fill, RenderTexturePtr target, std::vector<PixelPoint> seeds, Color color,
                MaterialPtr material = nullptr)
    {
        completed = false;
        runner->StartRoutine(fill.FillEnumerator(std::move(target), std::move(material), std::move(seeds), color,
                                                 [this] { completed = true; }));
        int frames = 0;
        while (!completed && frames < 100) {
            Step();
            ++frames;
        }
        return frames;
    }
    static int CountTexels(const Texture& t, Color32 c)
    {
        int n = 0;
        for (const Color32& texel : t.Pixels32()) {
            n += texel == c ? 1 : 0;
        }
        return n;
    }

    Runner* runner = nullptr;
    bool completed = false;
};

TEST_F(FillTextureTest, FillsTheInsideOfAnOutlineOnly)
{
    FillTexture fill(Ring(64, 32, 32, 10));
    auto target = RenderTextureUtils::CreateRenderTexture(64, 64, Blank);
    EXPECT_EQ(RunFill(fill, target, {{32, 32}}, Ink), 0); // small: done in the first slice
    EXPECT_EQ(CountTexels(*fill.Texture(), Color32::FromColor(Ink)), 19 * 19);
    EXPECT_EQ(fill.Texture()->GetPixel32(32, 32), Color32::FromColor(Ink));
    EXPECT_EQ(fill.Texture()->GetPixel32(5, 5), Color32::FromColor(Blank));
    EXPECT_EQ(target->GetPixel32(32, 32), Color32::FromColor(Ink));
    EXPECT_EQ(target->GetPixel32(5, 5), Color32::FromColor(Blank));
}

TEST_F(FillTextureTest, EndsForAFillColourCloseToTheBlankOne)
{
    // (1, 1, 1, 0.2) is itself within 0.9 of blank: filled texels qualify again.
    FillTexture fill(Ring(64, 32, 32, 10));
    const Color nearBlank{1, 1, 1, 0.2f};
    EXPECT_LT(RunFill(fill, nullptr, {{32, 32}}, nearBlank), 100);
    EXPECT_TRUE(completed);
    EXPECT_EQ(CountTexels(*fill.Texture(), Color32::FromColor(nearBlank)), 19 * 19);
}

TEST_F(FillTextureTest, SeededOnPaintedTexelsItFillsNothingAndCompletes)
{
    auto copy = Ring(64, 32, 32, 10);
    FillTexture fill(copy);
    auto target = RenderTextureUtils::CreateRenderTexture(256, 256, Blank);
    auto material = std::make_shared<Material>("Plate");
    const std::vector<Color32> before = target->GetPixels32();
    RunFill(fill, target, {{22, 32}, {42, 22}}, Ink, material); // both on the ring
    EXPECT_TRUE(completed);
    EXPECT_EQ(CountTexels(*copy, Color32::FromColor(Ink)), 0);
    EXPECT_TRUE(target->GetPixels32() == before);
    EXPECT_EQ(material->MainTexture(), target); // the surface is shown again
}

TEST_F(FillTextureTest, WithoutSeedsItCompletesAtOnce)
{
    FillTexture fill(Ring(64, 32, 32, 10));
    EXPECT_EQ(RunFill(fill, nullptr, {}, Ink), 0);
    EXPECT_TRUE(completed);
}

TEST_F(FillTextureTest, SeedsOutsideTheTextureAreDropped)
{
    FillTexture fill(Ring(64, 32, 32, 10));
    RunFill(fill, nullptr, {{-1, 5}, {64, 5}, {5, 99}}, Ink);
    EXPECT_TRUE(completed);
    EXPECT_EQ(CountTexels(*fill.Texture(), Color32::FromColor(Ink)), 0);
}

TEST_F(FillTextureTest, ALargeAreaFillsOverSeveralFramesShowingItsProgress)
{
    // Half of a 512² copy is blank, the other half painted.
    auto copy = std::make_shared<Texture2D>(512, 512);
    copy->Fill(Color32::FromColor(Paint));
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 512; ++x) {
            copy->SetPixel(x, y, Blank);
        }
    }
    FillTexture fill(copy);
    completed = false;
    runner->StartRoutine(fill.FillEnumerator(nullptr, nullptr, {{256, 128}}, Ink, [this] { completed = true; }));
    EXPECT_FALSE(completed);
    // The first slice is on the texture already (for the plate to show).
    const int firstSlice = CountTexels(*copy, Color32::FromColor(Ink));
    EXPECT_GT(firstSlice, 9000);
    EXPECT_LE(firstSlice, 18901 + 2 * 512); // a slice ends with the row run that passes 18,900 entries
    int frames = 0;
    while (!completed && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_TRUE(completed);
    // About 131k entries at 18,900 a frame.
    EXPECT_GE(frames, 6);
    EXPECT_LE(frames, 8);
    EXPECT_EQ(CountTexels(*copy, Color32::FromColor(Ink)), 512 * 256);
}

TEST_F(FillTextureTest, OnlyTheFilledTexelsReachTheSurfaceScaledUp)
{
    // A fine stroke on the 2048² surface beside the area to fill, and the 512² copy.
    auto surface = RenderTextureUtils::CreateRenderTexture(2048, 2048, Blank);
    auto texels = surface->PixelsForWrite({0, 0, 2048, 2048});
    for (int x = 0; x < 2048; ++x) {
        for (int y = 1200; y < 1208; ++y) { // a stroke across, the fill's border
            texels[size_t(y) * 2048 + size_t(x)] = Color32::FromColor(Paint);
        }
    }
    for (int y = 1300; y < 2048; y += 7) { // beyond it, single texels the shrink averages away
        texels[size_t(y) * 2048 + 1500] = Color32::FromColor(Paint);
    }
    const std::vector<Color32> before = surface->GetPixels32();
    auto copy = std::make_shared<Texture2D>(512, 512);
    copy->ReadPixels(*RenderTextureUtils::Resize(*surface, 512, 512), {0, 0, 512, 512}, 0, 0);
    FillTexture fill(copy);
    RunFill(fill, surface, {{100, 100}}, Ink);
    ASSERT_TRUE(completed);
    const std::vector<Color32> after = surface->GetPixels32();
    int changed = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        if (after[i] != before[i]) {
            ++changed;
            // Every changed texel's 512² texel was filled.
            if (after[i] != Color32::FromColor(Ink) ||
                copy->GetPixel32(int(i % 2048) / 4, int(i / 2048) / 4) != Color32::FromColor(Ink)) {
                ADD_FAILURE() << "texel " << i % 2048 << ", " << i / 2048 << " changed outside the fill";
                break;
            }
        }
    }
    EXPECT_EQ(changed, 16 * CountTexels(*copy, Color32::FromColor(Ink)));
    // The stroke and the fine texels beyond it kept every texel (the whole surface is
    // not replaced by the 512² picture scaled up).
    for (int x = 0; x < 2048; x += 13) {
        EXPECT_EQ(surface->GetPixel32(x, 1200), Color32::FromColor(Paint));
    }
    for (int y = 1300; y < 2048; y += 7) {
        EXPECT_EQ(surface->GetPixel32(1500, y), Color32::FromColor(Paint));
        EXPECT_EQ(surface->GetPixel32(1501, y), Color32::FromColor(Blank));
    }
    // Below the stroke (the seed's side) blank texels were filled.
    EXPECT_EQ(surface->GetPixel32(400, 400), Color32::FromColor(Ink));
    EXPECT_EQ(surface->GetPixel32(400, 1600), Color32::FromColor(Blank));
}

TEST_F(FillTextureTest, TheWriteBackIsUndoable)
{
    auto surface = RenderTextureUtils::CreateRenderTexture(2048, 2048, Blank);
    const std::vector<Color32> before = surface->GetPixels32();
    DrawCommandBuffer history(2048, 2048);
    history.AddCommand(surface);
    FillTexture fill(Ring(512, 256, 256, 40));
    RunFill(fill, surface, {{256, 256}}, Ink);
    ASSERT_NE(surface->GetPixels32(), before);
    ASSERT_EQ(history.Undo(), surface);
    EXPECT_TRUE(surface->GetPixels32() == before);
}

TEST_F(FillTextureTest, TheImmediateFillReplacesTheSeedsColour)
{
    auto copy = Ring(64, 32, 32, 10);
    FillTexture fill(copy);
    // Inside the ring is blank; fill the ring itself (its colour is the seed's).
    EXPECT_EQ(fill.Fill({22, 32}, Ink), 80);
    EXPECT_EQ(copy->GetPixel32(42, 42), Color32::FromColor(Ink));
    EXPECT_EQ(copy->GetPixel32(32, 32), Color32::FromColor(Blank));
    // A colour close to the replaced one still ends.
    EXPECT_EQ(fill.Fill({32, 32}, {1, 1, 1, 0.1f}), 19 * 19);
    EXPECT_EQ(fill.Fill({-4, 0}, Ink), 0);
}

} // namespace
} // namespace voralind::testing
