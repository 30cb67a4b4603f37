// Sprite: rectangles of textures with pivots.
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

namespace voralind {
namespace {

TEST(SpriteTest, CoversTheWholeTextureByDefault)
{
    auto t = std::make_shared<Texture2D>(200, 100);
    t->SetName("Brush_01");
    const auto s = Sprite::Create(t);
    EXPECT_EQ(s->Name(), "Brush_01");
    EXPECT_EQ(s->GetTexture(), t);
    EXPECT_EQ(s->Rect().width, 200.0f);
    EXPECT_EQ(s->Pivot(), Vector2(0.5f, 0.5f));
    // At the default of 100 pixels per unit, 200 × 100 texels measure 2 × 1 units.
    EXPECT_EQ(s->WorldSize(), Vector2(2.0f, 1.0f));
    EXPECT_EQ(s->UvRect().width, 1.0f);
}

TEST(SpriteTest, RectsAreClampedToTheTexture)
{
    auto t = std::make_shared<Texture2D>(64, 64);
    // In x the rect runs from 32 to 96 and is cut at 64, leaving a width of 32. In y it runs from
    // -8 to 32 and is cut at 0, leaving a height of 32. That is half the texture each way, hence
    // 0.5 in UvRect, and one unit at 32 pixels per unit.
    const auto s = Sprite::Create(t, Rect{32, -8, 64, 40}, {0, 0}, 32.0f);
    EXPECT_EQ(s->Rect().x, 32.0f);
    EXPECT_EQ(s->Rect().y, 0.0f);
    EXPECT_EQ(s->Rect().width, 32.0f);
    EXPECT_EQ(s->Rect().height, 32.0f);
    EXPECT_EQ(s->UvRect().x, 0.5f);
    EXPECT_EQ(s->UvRect().height, 0.5f);
    EXPECT_EQ(s->WorldSize(), Vector2(1.0f, 1.0f));
}

TEST(SpriteTest, BadArgumentsWarn)
{
    LogCapture log;
    // A missing texture still gives a sprite, with an empty rect, so the result can be
    // dereferenced.
    const auto none = Sprite::Create(nullptr);
    EXPECT_EQ(none->Rect().width, 0.0f);
    // Zero pixels per unit would make the world size a division by zero; the default of 100 takes
    // its place.
    const auto s = Sprite::Create(std::make_shared<Texture2D>(10, 10), {0.5f, 0.5f}, 0.0f);
    EXPECT_EQ(s->PixelsPerUnit(), 100.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

} // namespace
} // namespace voralind
