// The picture generator: every picture at its size; brushes and stamps as white alpha
// masks the stamp draw can use as alpha alone; shapes that are what their names say;
// soft, anti-aliased edges that never touch the picture's border; interface pictures
// in their colours; an icon for every brush and stamp; the same pixels every run.
//
// Ideas for future tests: the hint hand's fingertip where the hint template expects it,
// once the template exists.
#include "GeneratedContent.h"
#include "tools/pictures/ScenePictures.h"

#include "platform/render/PngCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace voralind {
namespace {

using GeneratedContent::Pictures;

// Finds a picture by exact path in the shared list. A miss marks the test failed but does not stop
// it: the caller gets a picture of one default texel, which Texel can still sample because it
// clamps its indices. The fallback is static, so the returned reference stays valid.
const PictureSet::Picture& PictureAt(std::string_view path)
{
    for (const PictureSet::Picture& p : Pictures()) {
        if (p.path == path) {
            return p;
        }
    }
    ADD_FAILURE() << "no picture " << path;
    static const PictureSet::Picture none{"", 1, 1, false, {Color32{}}};
    return none;
}

// The texel at (u, v) in 0..1 from the bottom left.
Color32 Texel(const PictureSet::Picture& p, float u, float v)
{
    // At u = 1 the product equals the width, one past the last column: 256 becomes 255 here.
    // Canvas coordinates of exactly 1 therefore stay inside the picture.
    const int x = std::clamp(int(u * float(p.width)), 0, p.width - 1);
    const int y = std::clamp(int(v * float(p.height)), 0, p.height - 1);
    // Rows are stored one after another starting with the bottom one, so y = 0 picks the first
    // width texels.
    return p.pixels[size_t(y) * size_t(p.width) + size_t(x)];
}

// The texel at canvas coordinates (-1..1, y up).
Color32 At(const PictureSet::Picture& p, float x, float y) { return Texel(p, (x + 1.0f) / 2.0f, (y + 1.0f) / 2.0f); }

// One expected picture. A single size serves for width and height, so each listed picture has to
// be square.
struct SizeCase {
    const char* path;
    int size;
    bool isMask;
};

TEST(PictureSetTest, MakesEveryPictureAtItsSize)
{
    // Holds every mask but only some of the coloured pictures; one that is not listed here is
    // covered in this test only by the count at the end.
    const SizeCase cases[] = {
        {"Brushes/Brush_round.png", 64, true},
        {"Brushes/Brush_hard.png", 64, true},
        {"Brushes/Brush_dry.png", 64, true},
        {"Brushes/Knife.png", 32, true},
        {"Stamps/Stamp_flower.png", 128, true},
        {"Stamps/Stamp_star.png", 128, true},
        {"Stamps/Stamp_leaf.png", 128, true},
        {"Stamps/Stamp_heart.png", 128, true},
        {"Stamps/Stamp_dotring.png", 128, true},
        {"Pictures/HintHand.png", 256, false},
        {"Pictures/Star.png", 256, false},
        {"Pictures/StarEmpty.png", 256, false},
        {"Pictures/Coin.png", 256, false},
        {"Pictures/Diamond.png", 256, false},
        {"Pictures/Button_round.png", 256, false},
        {"Pictures/Icon_Knife.png", 128, false},
        {"Pictures/Icon_Palette.png", 128, false},
        {"Pictures/Icon_Brush_round.png", 128, false},
        {"Pictures/Icon_Stamp_leaf.png", 128, false},
    };
    for (const SizeCase& c : cases) {
        const PictureSet::Picture& p = PictureAt(c.path);
        EXPECT_EQ(p.width, c.size) << c.path;
        EXPECT_EQ(p.height, c.size) << c.path;
        EXPECT_EQ(p.isMask, c.isMask) << c.path;
        EXPECT_EQ(p.pixels.size(), size_t(c.size) * size_t(c.size)) << c.path;
    }
    // Compares counts alone: the list of paths and the built pictures must grow and shrink
    // together.
    EXPECT_EQ(PictureSet::Paths().size(), Pictures().size());
}

TEST(PictureSetTest, MasksAreWhiteEverywhereWithTheShapeInAlpha)
{
    int masks = 0;
    for (const PictureSet::Picture& p : Pictures()) {
        if (!p.isMask) {
            continue;
        }
        ++masks;
        SCOPED_TRACE(p.path);
        std::set<int> alphas;
        for (const Color32& c : p.pixels) {
            // A fatal check, so a wrongly coloured mask stops the test at its first bad texel
            // instead of reporting thousands.
            ASSERT_EQ(c.r, 255);
            ASSERT_EQ(c.g, 255);
            ASSERT_EQ(c.b, 255);
            alphas.insert(c.a);
        }
        EXPECT_TRUE(alphas.count(0)) << "nothing transparent";
        EXPECT_TRUE(alphas.count(255)) << "nothing opaque";
        // Nine or more different alphas are needed. With 0 and 255 among them, that leaves at
        // least seven partial levels, which an edge without anti-aliasing would not have.
        EXPECT_GT(alphas.size(), 8u) << "hard, aliased edges";
    }
    // Four pictures under Brushes, the knife included, and five stamps. Adding or removing a mask
    // means changing this number, and it also shows that the loop above did find masks.
    EXPECT_EQ(masks, 9);
}

TEST(PictureSetTest, NothingTouchesThePictureBorder)
{
    // A shape cut off at the border shows a straight edge when drawn or filtered. (The
    // props' and the demo's pictures are tiles and full surfaces: they fill theirs.)
    const std::vector<std::string_view> filled = ScenePictures::Paths();
    for (const PictureSet::Picture& p : Pictures()) {
        // Pictures meant to reach their borders are left out by path, so a new one of that kind
        // must be listed in ScenePictures::Paths to pass.
        if (std::find(filled.begin(), filled.end(), p.path) != filled.end()) {
            continue;
        }
        int touching = 0;
        // One index walks all four edges together: bottom row, top row, left column, right column.
        // This relies on the picture being square, since i runs to the width but also selects
        // rows. Corners are counted twice, which does no harm when the expected total is 0.
        for (int i = 0; i < p.width; ++i) {
            for (const Color32& c :
                 {p.pixels[size_t(i)], p.pixels[size_t(p.height - 1) * size_t(p.width) + size_t(i)],
                  p.pixels[size_t(i) * size_t(p.width)], p.pixels[size_t(i) * size_t(p.width) + size_t(p.width - 1)]}) {
                // Alpha up to 8 of 255 is tolerated as the faint end of a soft edge.
                touching += c.a > 8 ? 1 : 0;
            }
        }
        EXPECT_EQ(touching, 0) << p.path;
    }
}

TEST(PictureSetTest, BrushesFallOffAsTheirNamesSay)
{
    // Along a radius from the centre to the edge.
    const auto profile = [](const PictureSet::Picture& p) {
        // Reads the middle row from the centre column to the right edge. For a 64 texel brush that
        // is row 32, columns 32 to 63, so entry i lies about (i + 0.5) / 32 of the way out.
        std::vector<int> a;
        for (int i = 0; i < p.width / 2; ++i) {
            a.push_back(p.pixels[size_t(p.height / 2) * size_t(p.width) + size_t(p.width / 2 + i)].a);
        }
        return a;
    };
    const std::vector<int> round = profile(PictureAt("Brushes/Brush_round.png"));
    EXPECT_EQ(round.front(), 255);
    // Sorted when read backwards means alpha never rises on the way out; equal neighbours are
    // allowed.
    EXPECT_TRUE(std::is_sorted(round.rbegin(), round.rend())) << "soft round must fall off steadily";
    // Entry 20 lies at 20.5 / 32, about 0.64 of the radius. It must be clearly partial there, so
    // neither a hard disc nor a tiny dot passes.
    EXPECT_GT(round[20], 40);
    EXPECT_LT(round[20], 215);

    const std::vector<int> hard = profile(PictureAt("Brushes/Brush_hard.png"));
    // Still opaque at about 0.83 of the radius and gone at about 0.95, so the whole edge fits
    // within four texels.
    EXPECT_EQ(hard[26], 255);
    EXPECT_EQ(hard[30], 0);
    EXPECT_TRUE(std::is_sorted(hard.rbegin(), hard.rend()));

    // A dry brush leaves gaps between its bristles inside its disc.
    const PictureSet::Picture& dry = PictureAt("Brushes/Brush_dry.png");
    int inside = 0;
    int gaps = 0;
    for (int y = 0; y < dry.height; ++y) {
        for (int x = 0; x < dry.width; ++x) {
            // Takes the texel's centre and maps it to -1..1: column 0 gives -0.984 and column 63
            // gives 0.984. The 32 is half the brush's width and must change with it.
            const float dx = (float(x) + 0.5f) / 32.0f - 1.0f;
            const float dy = (float(y) + 0.5f) / 32.0f - 1.0f;
            // Only the inner 0.6 of the radius counts, so transparent texels near the rim are not
            // mistaken for gaps.
            if (dx * dx + dy * dy < 0.6f * 0.6f) {
                ++inside;
                gaps += dry.pixels[size_t(y) * 64 + size_t(x)].a < 100 ? 1 : 0;
            }
        }
    }
    // The disc holds roughly 1150 texels, so between about 115 and 575 of them must be gaps:
    // enough to look dry, but still more paint than gap.
    EXPECT_GT(gaps, inside / 10);
    EXPECT_LT(gaps, inside / 2);
}

TEST(PictureSetTest, KnifeCutsAHardRoundGroove)
{
    const PictureSet::Picture& knife = PictureAt("Brushes/Knife.png");
    EXPECT_EQ(At(knife, 0.0f, 0.0f).a, 255);
    EXPECT_EQ(At(knife, 0.55f, 0.0f).a, 255);
    EXPECT_EQ(At(knife, 0.0f, -0.55f).a, 255);
    EXPECT_EQ(At(knife, 0.99f, 0.0f).a, 0);
    // This point is 0.7 out on both axes, about 0.99 from the centre. A square tip of that reach
    // would cover it; a round one leaves it clear.
    EXPECT_EQ(At(knife, 0.7f, 0.7f).a, 0);
}

// A point in canvas coordinates that must be fully opaque or fully transparent. Keep new points
// away from outlines, where anti-aliasing gives values in between.
struct Probe {
    const char* path;
    float x;
    float y;
    bool inside;
};

TEST(PictureSetTest, StampsHaveTheirShapes)
{
    // Points are chosen to tell similar shapes apart. The second petal is the first turned by 60
    // degrees: 0.62 * sin 60 = 0.54 and 0.62 * cos 60 = 0.31. The gap at (0.45, 0.78) lies 30
    // degrees round, halfway between the two.
    const Probe probes[] = {
        {"Stamps/Stamp_flower.png", 0.0f, 0.0f, true},    // the heart of the flower
        {"Stamps/Stamp_flower.png", 0.0f, 0.285f, false}, // the gap round it
        {"Stamps/Stamp_flower.png", 0.0f, 0.62f, true},   // a petal
        {"Stamps/Stamp_flower.png", 0.54f, 0.31f, true},  // the next petal, 60 degrees on
        {"Stamps/Stamp_flower.png", 0.45f, 0.78f, false}, // between petals
        {"Stamps/Stamp_star.png", 0.0f, 0.0f, true},
        {"Stamps/Stamp_star.png", 0.0f, 0.8f, true},   // the upper point
        {"Stamps/Stamp_star.png", 0.0f, -0.7f, false}, // between the lower points
        {"Stamps/Stamp_star.png", 0.6f, 0.6f, false},
        {"Stamps/Stamp_heart.png", -0.4f, 0.4f, true},  // a lobe
        {"Stamps/Stamp_heart.png", 0.0f, 0.78f, false}, // above the dip between the lobes
        {"Stamps/Stamp_heart.png", 0.0f, -0.6f, true},  // towards the tip
        {"Stamps/Stamp_heart.png", 0.7f, -0.6f, false},
        {"Stamps/Stamp_leaf.png", 0.3f, 0.0f, true},
        {"Stamps/Stamp_leaf.png", -0.46f, -0.6f, true}, // the stem
        {"Stamps/Stamp_leaf.png", -0.6f, 0.6f, false},
        {"Stamps/Stamp_dotring.png", 0.0f, 0.0f, true},
        {"Stamps/Stamp_dotring.png", 0.0f, 0.3f, false},
        {"Stamps/Stamp_dotring.png", 0.0f, 0.43f, true},   // the ring
        {"Stamps/Stamp_dotring.png", 0.0f, 0.68f, true},   // a dot
        {"Stamps/Stamp_dotring.png", 0.25f, 0.63f, false}, // between dots
    };
    for (const Probe& p : probes) {
        const int a = At(PictureAt(p.path), p.x, p.y).a;
        if (p.inside) {
            EXPECT_EQ(a, 255) << p.path << " at " << p.x << ", " << p.y;
        } else {
            EXPECT_EQ(a, 0) << p.path << " at " << p.x << ", " << p.y;
        }
    }
}

// The expected colour is a word that selects a branch in the test below. A new word needs its own
// branch, otherwise only its alpha is checked.
struct ColourProbe {
    const char* path;
    float x;
    float y;
    const char* expect; // "white", "gold", "grey", "blue", "dark"
};

TEST(PictureSetTest, InterfacePicturesHaveTheirColours)
{
    const ColourProbe probes[] = {
        {"Pictures/HintHand.png", 0.1f, -0.4f, "white"}, // the palm
        {"Pictures/HintHand.png", 0.0f, 0.55f, "white"}, // the finger
        {"Pictures/Star.png", 0.0f, 0.0f, "gold"},          {"Pictures/StarEmpty.png", 0.0f, 0.0f, "grey"},
        {"Pictures/Coin.png", 0.0f, 0.0f, "gold"},          {"Pictures/Coin.png", 0.0f, 0.8f, "gold"}, // the rim
        {"Pictures/Coin.png", 0.0f, 0.865f, "dark"},                                                   // its outline
        {"Pictures/Diamond.png", 0.0f, 0.0f, "blue"},       {"Pictures/Diamond.png", 0.5f, 0.2f, "blue"},
        {"Pictures/Button_round.png", 0.0f, 0.0f, "white"},
    };
    for (const ColourProbe& p : probes) {
        const Color32 c = At(PictureAt(p.path), p.x, p.y);
        const std::string kind = p.expect;
        SCOPED_TRACE(std::string(p.path) + " expecting " + kind);
        EXPECT_GE(c.a, kind == "dark" ? 200 : 255) << "the outline is soft, the rest opaque";
        if (kind == "white") {
            EXPECT_GT(std::min({c.r, c.g, c.b}), 215);
        } else if (kind == "gold") {
            // Red leads green and green leads blue by more than 60, so white, grey and pure yellow
            // all fail.
            EXPECT_GT(c.r, 200);
            EXPECT_GT(c.r, c.g);
            EXPECT_GT(c.g, c.b + 60);
        } else if (kind == "grey") {
            // Nearly equal channels make it grey, and the cap on red keeps it apart from white,
            // whose channels must all exceed 215.
            EXPECT_LT(std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}), 40);
            EXPECT_LT(c.r, 215);
        } else if (kind == "blue") {
            EXPECT_GT(c.b, c.r + 60);
        } else if (kind == "dark") {
            EXPECT_LT(std::max({c.r, c.g, c.b}), 90);
        }
    }
}

TEST(PictureSetTest, StampIconsShowTheStampInItsColour)
{
    // Most of a stamp icon's opaque, colourful texels have its colour.
    struct Case {
        const char* path;
        int channel; // 0 red, 1 green, 2 blue: the one that leads
    };
    for (const Case& c : {Case{"Pictures/Icon_Stamp_leaf.png", 1}, Case{"Pictures/Icon_Stamp_heart.png", 0},
                          Case{"Pictures/Icon_Stamp_flower.png", 0}, Case{"Pictures/Icon_Stamp_dotring.png", 2}}) {
        int colourful = 0;
        int leading = 0;
        for (const Color32& t : PictureAt(c.path).pixels) {
            const int v[] = {t.r, t.g, t.b};
            // Skips soft edges and anything close to grey, such as white or black parts, so only
            // texels with a clear hue are judged.
            if (t.a < 255 || std::max({t.r, t.g, t.b}) - std::min({t.r, t.g, t.b}) < 60) {
                continue;
            }
            ++colourful;
            // Compares the channel with the other two, wrapping round: for blue (2) these are 0
            // and 1. A tie counts as leading.
            leading += (v[c.channel] >= v[(c.channel + 1) % 3] && v[c.channel] >= v[(c.channel + 2) % 3]) ? 1 : 0;
        }
        // Without this minimum, about a tenth of a 128 by 128 icon, the share below could be met
        // by a handful of texels.
        EXPECT_GT(colourful, 1500) << c.path;
        EXPECT_GT(leading, colourful * 9 / 10) << c.path;
    }
}

TEST(PictureSetTest, InterfacePicturesHaveASoftShadowBelow)
{
    // Under the shape there is a partly transparent dark fringe, not a hard edge.
    for (const char* path :
         {"Pictures/Star.png", "Pictures/Coin.png", "Pictures/Diamond.png", "Pictures/HintHand.png"}) {
        const PictureSet::Picture& p = PictureAt(path);
        int fringe = 0;
        for (const Color32& c : p.pixels) {
            // Counts faint, dark texels wherever they lie in the picture.
            fringe += (c.a > 10 && c.a < 120 && std::max({c.r, c.g, c.b}) < 80) ? 1 : 0;
        }
        // More than one such texel per column on average, which is more than a thin anti-aliased
        // outline is expected to leave by chance.
        EXPECT_GT(fringe, p.width) << path;
    }
}

TEST(PictureSetTest, EveryBrushAndStampHasAnIcon)
{
    int icons = 0;
    for (const std::string& path : PictureSet::Paths()) {
        for (const char* folder : {"Brushes/Brush_", "Stamps/Stamp_"}) {
            if (path.starts_with(folder)) {
                // Drops the folder and keeps the extension: "Brushes/Brush_round.png" leads to
                // "Pictures/Icon_Brush_round.png".
                const std::string name = path.substr(path.find('/') + 1);
                EXPECT_TRUE(PictureSet::Build("Pictures/Icon_" + name).has_value()) << name;
                ++icons;
            }
        }
    }
    // Three brushes and five stamps. The knife lacks the Brush_ prefix, so its icon is checked
    // separately below.
    EXPECT_EQ(icons, 8);
    EXPECT_TRUE(PictureSet::Build("Pictures/Icon_Knife.png").has_value());
    EXPECT_TRUE(PictureSet::Build("Pictures/Icon_Palette.png").has_value());
}

TEST(PictureSetTest, BuildsTheSamePixelsEveryTime)
{
    for (const char* path : {"Brushes/Brush_dry.png", "Pictures/HintHand.png", "Pictures/Icon_Brush_dry.png"}) {
        // A separate build is compared with the shared copy from BuildAll, so a recipe that
        // depends on changing state, or on what was built before it, fails.
        const std::optional<PictureSet::Picture> again = PictureSet::Build(path);
        ASSERT_TRUE(again.has_value()) << path;
        EXPECT_TRUE(again->pixels == PictureAt(path).pixels) << path;
    }
}

TEST(PictureSetTest, PathsThatAreNoPictureBuildNothing)
{
    // The extension, the letter case and the folder must each match; a near miss yields no
    // picture.
    for (std::string_view path : {"Brushes/Brush_round", "Pictures/icon_knife.png", "", "Brush_round.png"}) {
        EXPECT_FALSE(PictureSet::Build(path).has_value()) << path;
    }
}

TEST(PictureSetTest, EncodedPicturesDecodeToTheirPixels)
{
    // One white mask and one coloured picture go through the encoder and back unchanged.
    // CommittedAssetsTest depends on this, since it decodes the stored files and compares their
    // pixels.
    for (const char* path : {"Stamps/Stamp_leaf.png", "Pictures/Coin.png"}) {
        const PictureSet::Picture& p = PictureAt(path);
        const std::optional<DecodedImage> decoded = PngCodec::Decode(PictureSet::EncodePng(p), path);
        ASSERT_TRUE(decoded.has_value()) << path;
        EXPECT_EQ(decoded->width, p.width);
        EXPECT_EQ(decoded->height, p.height);
        EXPECT_TRUE(decoded->pixels == p.pixels) << path;
    }
}

} // namespace
} // namespace voralind
