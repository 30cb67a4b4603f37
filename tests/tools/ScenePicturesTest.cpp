// The stove's and the renderer demo's pictures: what the scenes that load them rely on.
#include "GeneratedContent.h"
#include "tools/pictures/ScenePictures.h"

#include <gtest/gtest.h>

namespace voralind {
namespace {

const PictureSet::Picture& At(std::string_view path)
{
    for (const PictureSet::Picture& p : GeneratedContent::Pictures()) {
        if (p.path == path) {
            return p;
        }
    }
    ADD_FAILURE() << "no picture " << path;
    static const PictureSet::Picture none{"", 1, 1, false, {Color32{}}};
    return none;
}

Color32 Texel(const PictureSet::Picture& p, int x, int y) { return p.pixels[size_t(y) * size_t(p.width) + size_t(x)]; }

TEST(ScenePicturesTest, EveryPathBuildsAtItsSizeAndIsPartOfTheSet)
{
    struct Case {
        std::string_view path;
        int width;
        int height;
    };
    const Case cases[] = {
        {"Pictures/Stove/Bricks.png", 128, 128}, {"Pictures/Stove/Halo.png", 64, 64},
        {"Pictures/Stove/Embers.png", 4, 64},    {"Pictures/Demo/Stars.png", 192, 64},
        {"Pictures/Demo/Dash.png", 16, 32},      {"Pictures/Demo/PlateColour.png", 2048, 2048},
        {"Pictures/Demo/PlateHeight.png", 2048, 2048}, {"Pictures/Finish/Star.png", 128, 128},
    };
    ASSERT_EQ(ScenePictures::Paths().size(), std::size(cases));
    for (const Case& c : cases) {
        const PictureSet::Picture& p = At(c.path);
        EXPECT_EQ(p.width, c.width) << c.path;
        EXPECT_EQ(p.height, c.height) << c.path;
        EXPECT_EQ(p.pixels.size(), size_t(c.width) * size_t(c.height)) << c.path;
        EXPECT_FALSE(p.isMask) << c.path;
    }
    EXPECT_FALSE(ScenePictures::Build("Pictures/Stove/Door.png").has_value());
}

TEST(ScenePicturesTest, TheBricksTileWithoutASeam)
{
    // The walls repeat the tile: a mortar joint runs along its bottom rows and its left
    // columns on alternate courses, so the last row and column meet brick, not mortar.
    const PictureSet::Picture& bricks = At("Pictures/Stove/Bricks.png");
    const Color32 mortar = Texel(bricks, 0, 0);
    for (int x = 0; x < 128; ++x) {
        EXPECT_EQ(Texel(bricks, x, 0), mortar) << "a bed joint along the bottom, x " << x;
    }
    int mortarInTopRow = 0;
    for (int x = 0; x < 128; ++x) {
        mortarInTopRow += Texel(bricks, x, 127) == mortar ? 1 : 0;
    }
    EXPECT_LT(mortarInTopRow, 128 / 4) << "the top row is brick, bar the head joints";
    for (int y = 0; y < 128; ++y) {
        EXPECT_EQ(Texel(bricks, 0, y).a, 255);
    }
}

TEST(ScenePicturesTest, TheHaloAndTheEmbersFadeTowardsTheirRims)
{
    const PictureSet::Picture& halo = At("Pictures/Stove/Halo.png");
    EXPECT_EQ(Texel(halo, 32, 32).a, 255);
    EXPECT_LE(Texel(halo, 0, 32).a, 2) << "all but clear at the rim";
    EXPECT_EQ(Texel(halo, 0, 0).a, 0);
    const PictureSet::Picture& embers = At("Pictures/Stove/Embers.png");
    EXPECT_GT(Texel(embers, 0, 63).r, Texel(embers, 0, 40).r) << "brightest at the pane's centre (v = 1)";
    EXPECT_EQ(Texel(embers, 0, 0), Texel(embers, 3, 0)) << "the same across u";
}

TEST(ScenePicturesTest, TheDemoPlateIsPaintedAndCutAsTheSurfacesKeepThem)
{
    // Unpainted colour texels keep the clay tint with alpha 0; painted ones are opaque. The
    // height is white where untouched, dark where cut, its alpha the cut's depth.
    const PictureSet::Picture& colour = At("Pictures/Demo/PlateColour.png");
    const PictureSet::Picture& height = At("Pictures/Demo/PlateHeight.png");
    EXPECT_EQ(Texel(colour, 0, 0).a, 0) << "outside the plate";
    EXPECT_EQ(Texel(colour, 1024, 1024).a, 255) << "the ochre centre";
    EXPECT_EQ(Texel(height, 1024, 1024), (Color32{255, 255, 255, 0})) << "the centre is not cut";
    // The floor's edge is a groove at radius 0.57 of the half size.
    const int groove = 1024 + int(0.57f * 1024.0f);
    EXPECT_LT(Texel(height, groove, 1024).r, 16);
    EXPECT_GT(Texel(height, groove, 1024).a, 240);
}

} // namespace
} // namespace voralind
