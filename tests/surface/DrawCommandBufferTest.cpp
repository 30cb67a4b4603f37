// The undo history: at most six steps, newest first, exact texels back, copy-on-write
// tiles that grow with what was drawn, only the newest step recording, and stamps and
// fills announcing their writes.
// Ideas for future tests: a texture released and created again while a step records.
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "surface/DrawCommandBuffer.h"
#include "surface/RenderTextureUtils.h"
#include "surface/StampPainterGod.h"
#include "surface/TileSnapshot.h"
#include "tests/support/PaintTable.h"

#include <gtest/gtest.h>

namespace voralind::testing {
namespace {

constexpr int Size = 2048;
constexpr size_t TileBytes = size_t(TileSnapshot::TileSize) * TileSnapshot::TileSize * sizeof(Color32);

class DrawCommandBufferTest : public ::testing::Test {
protected:
    // A stroke of the kind the game draws: one stamp, announced first.
    void Stamp(int left, int top, Color color)
    {
        material->SetColor("_Color", color);
        painter.PaintSourceToDest(*brush, *target, left, top, *material, 0.0f, 60.0f);
    }
    std::vector<Color32> Texels() const { return target->GetPixels32(); }

    RenderTexturePtr target = RenderTextureUtils::CreateRenderTexture(Size, Size, {0.93f, 0.80f, 0.70f, 0.0f});
    Texture2DPtr brush = PaintTable::MakeRoundBrush(60);
    MaterialPtr material = std::make_shared<Material>("Brush");
    StampPainterGod painter;
    DrawCommandBuffer buffer{Size, Size};
};

TEST_F(DrawCommandBufferTest, SixUndosGiveBackTheLastSixStatesNewestFirstAndASeventhNone)
{
    // Seven strokes, each after a snapshot; the state before each is remembered.
    std::vector<std::vector<Color32>> before;
    for (int i = 0; i < 7; ++i) {
        before.push_back(Texels());
        buffer.AddCommand(target);
        Stamp(100 + 150 * i, 400 + 100 * i, {0.1f * float(i), 0.2f, 0.9f, 1.0f});
    }
    EXPECT_EQ(buffer.Count(), DrawCommandBuffer::MaxCount);
    for (int i = 6; i >= 1; --i) {
        EXPECT_EQ(buffer.Undo(), target);
        EXPECT_TRUE(Texels() == before[size_t(i)]) << "state before stroke " << i;
    }
    // The first snapshot was discarded by the seventh.
    EXPECT_EQ(buffer.Undo(), nullptr);
    EXPECT_TRUE(Texels() == before[1]);
}

TEST_F(DrawCommandBufferTest, UndoRestoresOverlappingStrokesExactly)
{
    const std::vector<Color32> blank = Texels();
    buffer.AddCommand(target);
    Stamp(500, 500, {1, 0, 0, 1});
    const std::vector<Color32> afterFirst = Texels();
    buffer.AddCommand(target);
    Stamp(520, 510, {0, 1, 0, 1}); // over the first
    Stamp(700, 900, {0, 0, 1, 1});
    buffer.Undo();
    EXPECT_TRUE(Texels() == afterFirst);
    buffer.Undo();
    EXPECT_TRUE(Texels() == blank);
}

TEST_F(DrawCommandBufferTest, WritesAfterAnUndoAreKeptByTheStepBefore)
{
    // Drawing that follows an undo without a new snapshot (the automatic completion of a
    // pattern does this) is still undone by the older step.
    const std::vector<Color32> blank = Texels();
    buffer.AddCommand(target);
    Stamp(300, 300, {1, 0, 0, 1});
    buffer.AddCommand(target);
    Stamp(900, 900, {0, 1, 0, 1});
    buffer.Undo();
    Stamp(1500, 1500, {0, 0, 1, 1}); // a tile neither step saved yet
    buffer.Undo();
    EXPECT_TRUE(Texels() == blank);
}

TEST_F(DrawCommandBufferTest, MemoryGrowsWithWhatTheStrokesChange)
{
    buffer.AddCommand(target);
    EXPECT_EQ(buffer.SnapshotBytes(), 0u);
    Stamp(100, 1000, {1, 0, 0, 1}); // 62 × 62 texels: at most 2 × 2 tiles
    const size_t one = buffer.SnapshotBytes();
    EXPECT_GT(one, 0u);
    EXPECT_LE(one, 4 * TileBytes);
    Stamp(100, 1000, {0, 1, 0, 1}); // the same tiles again: nothing new
    EXPECT_EQ(buffer.SnapshotBytes(), one);
    // Six strokes of a handful of stamps each stay far below six full copies (96 MiB).
    for (int i = 0; i < 6; ++i) {
        buffer.AddCommand(target);
        for (int k = 0; k < 10; ++k) {
            Stamp(200 + 30 * k, 300 + 250 * i, {1, 1, 0, 1});
        }
    }
    EXPECT_LT(buffer.SnapshotBytes(), size_t(2) << 20);
}

TEST_F(DrawCommandBufferTest, OnlyTheNewestStepRecords)
{
    buffer.AddCommand(target);
    Stamp(100, 1000, {1, 0, 0, 1});
    const size_t first = buffer.SnapshotBytes();
    buffer.AddCommand(target);
    Stamp(1500, 300, {1, 0, 0, 1});
    // The second stroke's tiles went into the second step only.
    EXPECT_EQ(buffer.SnapshotBytes(), 2 * first);
}

TEST_F(DrawCommandBufferTest, ReleaseAllEmptiesTheHistoryAndStopsRecording)
{
    buffer.AddCommand(target);
    Stamp(100, 1000, {1, 0, 0, 1});
    buffer.ReleaseAll();
    EXPECT_EQ(buffer.Count(), 0);
    EXPECT_EQ(buffer.SnapshotBytes(), 0u);
    const std::vector<Color32> now = Texels();
    Stamp(400, 400, {0, 1, 0, 1});
    EXPECT_EQ(buffer.Undo(), nullptr);
    EXPECT_FALSE(Texels() == now); // nothing restored
}

TEST_F(DrawCommandBufferTest, AStepOfAnotherTextureIgnoresWritesHere)
{
    RenderTexturePtr other = RenderTextureUtils::CreateRenderTexture(Size, Size, {1, 1, 1, 0});
    buffer.AddCommand(other);
    Stamp(100, 1000, {1, 0, 0, 1});
    EXPECT_EQ(buffer.SnapshotBytes(), 0u);
}

TEST(TileSnapshot, SavesEachTileOnceBeforeItIsWritten)
{
    RenderTexturePtr target = RenderTextureUtils::CreateRenderTexture(200, 130, {0.5f, 0.5f, 0.5f, 1.0f});
    TileSnapshot snapshot(target);
    EXPECT_TRUE(snapshot.IsRecording());
    // Edge tiles are partial (200 = 3 × 64 + 8, 130 = 2 × 64 + 2).
    TileSnapshot::BeforeWrite(*target, {195, 129, 50, 50});
    EXPECT_EQ(snapshot.SavedTileCount(), 1);
    TileSnapshot::BeforeWrite(*target, {0, 0, 70, 10});
    EXPECT_EQ(snapshot.SavedTileCount(), 3);
    target->Clear(Color{0, 0, 0, 1});
    // Restore only brings back the saved tiles.
    ASSERT_TRUE(snapshot.Restore());
    EXPECT_EQ(target->GetPixel32(199, 129), Color32::FromColor({0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(target->GetPixel32(127, 63), Color32::FromColor({0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(target->GetPixel32(128, 64), (Color32{0, 0, 0, 255}));
}

TEST(TileSnapshot, RestoresNothingOnceItsTextureIsGone)
{
    auto target = RenderTextureUtils::CreateRenderTexture(64, 64, {1, 1, 1, 1});
    TileSnapshot snapshot(target);
    TileSnapshot::BeforeWrite(*target, {0, 0, 8, 8});
    target.reset();
    EXPECT_FALSE(snapshot.Restore());
    EXPECT_EQ(snapshot.Target(), nullptr);
}

TEST(StampPainterGod, AnnouncesTheSquareItCoversAndDrawsInIt)
{
    RenderTexturePtr target = RenderTextureUtils::CreateRenderTexture(512, 512, {1, 1, 1, 0});
    TileSnapshot snapshot(target);
    auto brush = PaintTable::MakeRoundBrush(60);
    auto material = std::make_shared<Material>("Brush");
    material->SetColor("_Color", {1, 0, 0, 1});
    StampPainterGod painter;
    // The square's top-left corner is (200, 512 − 300): texel rows 240..299.
    painter.PaintSourceToDest(*brush, *target, 200, 300, *material, 30.0f, 60.0f);
    EXPECT_FLOAT_EQ(material->GetVector("_Rotation").x, 30.0f);
    const Color32 centre = target->GetPixel32(230, 270);
    EXPECT_GT(centre.r, 250);
    EXPECT_LT(centre.g, 5);
    EXPECT_EQ(target->GetPixel32(230, 320), Color32::FromColor({1, 1, 1, 0}));
    EXPECT_EQ(target->GetPixel32(230, 230), Color32::FromColor({1, 1, 1, 0}));
    // Tiles of columns 192..255 and rows 192..319 at least.
    EXPECT_GE(snapshot.SavedTileCount(), 2);
    ASSERT_TRUE(snapshot.Restore());
    EXPECT_EQ(target->GetPixel32(230, 270), Color32::FromColor({1, 1, 1, 0}));
}

} // namespace
} // namespace voralind::testing
