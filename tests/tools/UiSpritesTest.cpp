// The interface pictures' generator: sizes, transparent surroundings, and that the
// committed pictures are what it draws.
#include "platform/assets/AssetLoading.h"
#include "tools/sprites/UiSprites.h"

#include <gtest/gtest.h>

namespace voralind {
namespace {

// Each case names one point that must be fully opaque, and the loop adds the four corner texels,
// which must be fully clear. A picture with a filled background or an empty shape fails one half
// or the other.
TEST(UiSpritesTest, EveryPictureIsOpaqueInsideAndClearAtItsCorners)
{
    struct Case {
        Texture2DPtr picture;
        int width;
        int height;
        Vector2 inside; // a point of the shape, in texels
    };
    const Case cases[] = {
        {UiSprites::HintHand(), 256, 256, {108.0f, 180.0f}}, // the pointing finger
        {UiSprites::Circle(), 128, 128, {64.0f, 64.0f}},
        {UiSprites::Capsule(), 512, 64, {256.0f, 32.0f}},
        {UiSprites::Coin(), 128, 128, {64.0f, 66.0f}},
    };
    for (const Case& c : cases) {
        // The fatal check ends the test before a null picture could be dereferenced below.
        ASSERT_NE(c.picture, nullptr);
        EXPECT_EQ(c.picture->Width(), c.width);
        EXPECT_EQ(c.picture->Height(), c.height);
        EXPECT_EQ(c.picture->GetPixel32(int(c.inside.x), int(c.inside.y)).a, 255);
        for (auto [x, y] : {std::pair{0, 0}, std::pair{c.width - 1, 0}, std::pair{0, c.height - 1},
                            std::pair{c.width - 1, c.height - 1}}) {
            EXPECT_EQ(c.picture->GetPixel32(x, y).a, 0) << x << ", " << y;
        }
    }
}

TEST(UiSpritesTest, TheHandHasADarkOutlineAndAPaleFill)
{
    const Texture2DPtr hand = UiSprites::HintHand();
    const Color32 fill = hand->GetPixel32(110, 160);
    EXPECT_GT(fill.r, 200);
    // Crossing the finger's edge to the left: ink before the outside.
    int darkest = 255;
    for (int x = 80; x < 96; ++x) {
        const Color32 c = hand->GetPixel32(x, 170);
        // Faint edge texels are skipped so that only solid ink counts. If no texel in the row
        // qualifies, darkest stays 255 and the final check fails too.
        if (c.a > 200) {
            darkest = std::min<int>(darkest, c.r);
        }
    }
    EXPECT_LT(darkest, 80);
}

TEST(UiSpritesTest, TheCommittedPicturesAreTheGeneratorsOutput)
{
    for (const UiSprites::Picture& picture : UiSprites::All()) {
        const Texture2DPtr committed = Assets::LoadTexture("Sprites/" + picture.fileName);
        ASSERT_NE(committed, nullptr) << picture.fileName << ": run voralind-ui-sprites";
        ASSERT_EQ(committed->Width(), picture.texture->Width());
        const auto a = committed->Pixels32();
        const auto b = picture.texture->Pixels32();
        // With the widths already equal, equal texel counts also mean equal heights. The check
        // must come before std::equal, which reads b for as many texels as a has.
        ASSERT_EQ(a.size(), b.size());
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin())) << picture.fileName << " is out of date";
    }
}

} // namespace
} // namespace voralind
