// Graphics::DrawTexture, the paint surface's stamp: which texels a stamp covers, the
// pixel-space placement (origin top left, y down), rotation, tint and blending,
// clipping at the edges, and that every kernel gives the same texels.
//
// Ideas for future tests: brushes larger than the stamp (minification); non-square rects.
#include "platform/core/Log.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/QuadDraw.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

namespace voralind {
namespace {

// Makes a render texture ready to be drawn on. Create has to come before Clear, since a render
// texture that was never created has no texels. The default fill is fully clear.
std::unique_ptr<RenderTexture> Target(int w, int h, Color32 fill = {0, 0, 0, 0})
{
    auto t = std::make_unique<RenderTexture>(w, h);
    t->Create();
    t->Clear(fill);
    return t;
}

// Every texel of a brush distinct, so misplaced texels show; opaque unless given.
std::shared_ptr<Texture2D> NumberedBrush(int size, uint8_t alpha = 255)
{
    auto b = std::make_shared<Texture2D>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Red tells the column and green the row. The steps of 20 stay within 8 bits up to a
            // size of 13, as 10 + 12 × 20 = 250; larger brushes would wrap and repeat values.
            b->SetPixel32(x, y, {uint8_t(10 + x * 20), uint8_t(10 + y * 20), uint8_t(100 + x + y), alpha});
        }
    }
    return b;
}

std::shared_ptr<Texture2D> SolidBrush(int size, Color32 c)
{
    auto b = std::make_shared<Texture2D>(size, size);
    b->Fill(c);
    return b;
}

// A smooth round brush with a transparent rim (colour varies when colored is set).
std::shared_ptr<Texture2D> RoundBrush(int size, bool colored)
{
    auto b = std::make_shared<Texture2D>(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The distance is scaled to reach 1 at 1.5 texels inside the edge. For size 24 that is
            // 10.5 from the centre, so the two outermost columns and rows, whose centres lie at
            // least 10.5 away, have alpha 0.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / (r - 1.5f);
            // Alpha falls with the square of the distance, and the clamp turns negative values
            // outside the circle into 0.
            const float a = Mathf::Clamp01(1.0f - d * d);
            b->SetPixel32(x, y, {colored ? uint8_t(x * 255 / size) : uint8_t(255), colored ? uint8_t(y * 255 / size) : uint8_t(255), 255,
                                 uint8_t(std::lround(a * 255.0f))});
        }
    }
    return b;
}

// What a stamp should do to one texel, in floating point: the texel centre rotated back
// into the brush, sampled bilinearly (premultiplied, clamped at the edges), blended over.
struct Reference {
    // Held by reference, so the brush has to outlive the Reference.
    const Texture2D& brush;
    Rect rect;
    int targetHeight;
    Color tint;
    float degrees;

    // False when the texel centre lies outside the square or the rotated brush.
    bool Sample(int i, int j, Vector4& premultiplied) const
    {
        const double cx = rect.x + rect.width * 0.5;
        // The rect counts y downwards from the top and texels count upwards from the bottom, so
        // the centre is flipped here. A rect at y = 7 with height 30 on a target 40 high has its
        // centre at 40 - 7 - 15 = 18.
        const double cy = targetHeight - rect.y - rect.height * 0.5;
        const double dx = i + 0.5 - cx;
        const double dy = j + 0.5 - cy;
        // The stamp never reaches beyond its unrotated square: corners of the brush that a
        // rotation swings outside it are cut off.
        if (std::fabs(dx) >= rect.width * 0.5 || std::fabs(dy) >= rect.height * 0.5) {
            return false;
        }
        const double a = degrees * Mathf::PI / 180.0;
        // This turns the offset back by the angle, from target to brush. At 90 degrees u follows
        // dy and v follows -dx, so the brush's right side points up in the target, a
        // counter-clockwise turn.
        const double u = (std::cos(a) * dx + std::sin(a) * dy) / rect.width + 0.5;
        const double v = (-std::sin(a) * dx + std::cos(a) * dy) / rect.height + 0.5;
        // Inside the square but outside the rotated brush, as happens near the square's corners.
        if (u < 0.0 || u >= 1.0 || v < 0.0 || v >= 1.0) {
            return false;
        }
        // Texel centres lie at half positions, so 0.5 is subtracted to measure from them. On a
        // brush 24 wide, u = 0.5 gives 11.5, halfway between texels 11 and 12.
        const double fx = u * brush.Width() - 0.5;
        const double fy = v * brush.Height() - 0.5;
        // Near the lower border fx is negative, and floor gives -1 where a plain conversion to int
        // would give 0 and a wrong weight.
        const int x0 = int(std::floor(fx));
        const int y0 = int(std::floor(fy));
        const double tx = fx - x0;
        const double ty = fy - y0;
        // Colour is multiplied by alpha before the four neighbours are mixed. Otherwise the colour
        // of nearly clear texels would count as much as that of opaque ones and tint the rim.
        auto pm = [&](int x, int y) {
            const Color c = brush.GetPixel(x, y);
            const double al = c.a * tint.a;
            return Vector4(float(c.r * tint.r * al), float(c.g * tint.g * al), float(c.b * tint.b * al), float(al));
        };
        const Vector4 top = pm(x0, y0) * float(1 - tx) + pm(x0 + 1, y0) * float(tx);
        const Vector4 bottom = pm(x0, y0 + 1) * float(1 - tx) + pm(x0 + 1, y0 + 1) * float(tx);
        premultiplied = top * float(1 - ty) + bottom * float(ty);
        return true;
    }

    // Gives the texel expected after the stamp, or dst unchanged where the brush does not reach.
    Color32 Blend(int i, int j, Color32 dst) const
    {
        Vector4 s;
        if (!Sample(i, j, s)) {
            return dst;
        }
        const Color d = dst.ToColor();
        // The sample already contains its alpha, so it is added as it is, and the target is scaled
        // by what the sample leaves uncovered. The target's colour is not weighted by its own
        // alpha; alpha follows the same formula as the colours.
        return Color32::FromColor({s.x + d.r * (1 - s.w), s.y + d.g * (1 - s.w), s.z + d.b * (1 - s.w), s.w + d.a * (1 - s.w)});
    }
};

int MaxDifference(Color32 a, Color32 b)
{
    // The 8-bit channels are promoted to int before subtracting, so a negative difference does not
    // wrap.
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

TEST(StampTest, CoversTheSquareInPixelSpaceFromTheTopLeft)
{
    const auto brush = SolidBrush(4, {255, 255, 255, 255});
    struct Case {
        Rect rect;
        RectInt covered; // texel space, y up
    };
    // In the half-texel case x runs from 2.5 to 5.5, so the centres 2.5, 3.5 and 4.5 count and 5.5
    // does not. In y, 16 - 3.5 - 3 = 9.5 is the lower edge, giving rows 9 to 11. Counting both
    // edges would make neighbouring stamps overlap by a texel.
    const Case cases[] = {
        {{3, 2, 4, 4}, {3, 10, 4, 4}},  // 16 − 2 − 4 = row 10 at the bottom
        {{0, 0, 4, 4}, {0, 12, 4, 4}},  // top-left corner of the target
        {{5, 9, 6, 6}, {5, 1, 6, 6}},   // a bigger square than the brush
        {{2.5f, 3.5f, 3, 3}, {2, 9, 3, 3}}, // half texels: centres on the lower edges count
    };
    for (const Case& c : cases) {
        auto target = Target(16, 16);
        Graphics::DrawTexture(*target, c.rect, *brush, Color::White(), 0.0f);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const bool inside = c.covered.Contains(x, y);
                // Every texel of the target is checked, so paint outside the square fails as well
                // as a gap inside it.
                EXPECT_EQ(target->GetPixel32(x, y), inside ? (Color32{255, 255, 255, 255}) : (Color32{0, 0, 0, 0}))
                    << "rect " << c.rect.x << "," << c.rect.y << " texel " << x << "," << y;
            }
        }
        // The dirty rectangle has to contain the covered area but may be larger, for instance from
        // the clear in Target.
        EXPECT_EQ(target->DirtyRect().Intersect(c.covered), c.covered);
    }
}

TEST(StampTest, UnrotatedStampCopiesTheBrushUpright)
{
    const auto brush = NumberedBrush(4);
    auto target = Target(10, 10);
    // The square is as large as the brush and lies on whole texels, so each sample falls on a
    // texel centre. With an opaque brush and a white tint the values come out unchanged.
    Graphics::DrawTexture(*target, {2, 1, 4, 4}, *brush, Color::White(), 0.0f);
    // Brush row 0 (v = 0) lands on the square's lowest row: 10 − 1 − 4 = 5.
    for (int by = 0; by < 4; ++by) {
        for (int bx = 0; bx < 4; ++bx) {
            EXPECT_EQ(target->GetPixel32(2 + bx, 5 + by), brush->GetPixel32(bx, by)) << bx << "," << by;
        }
    }
}

// Whole quarter turns move texels exactly: counter-clockwise as the picture is seen.
TEST(StampTest, QuarterTurnsRotateCounterClockwise)
{
    const auto brush = NumberedBrush(4);
    struct Case {
        float degrees;
        // These two map a brush texel to the target texel it should land on. At 90 degrees the
        // brush's lower left (0, 0) goes to (3, 0), the lower right.
        int (*x)(int bx, int by);
        int (*y)(int bx, int by);
    };
    // The last two rows repeat the mappings of 270 and 90 degrees, showing that negative angles
    // and angles over a full turn wrap round.
    const Case cases[] = {
        {90.0f, [](int, int by) { return 3 - by; }, [](int bx, int) { return bx; }},
        {180.0f, [](int bx, int) { return 3 - bx; }, [](int, int by) { return 3 - by; }},
        {270.0f, [](int, int by) { return by; }, [](int bx, int) { return 3 - bx; }},
        {-90.0f, [](int, int by) { return by; }, [](int bx, int) { return 3 - bx; }},
        {450.0f, [](int, int by) { return 3 - by; }, [](int bx, int) { return bx; }},
    };
    for (const Case& c : cases) {
        auto target = Target(4, 4);
        Graphics::DrawTexture(*target, {0, 0, 4, 4}, *brush, Color::White(), c.degrees);
        for (int by = 0; by < 4; ++by) {
            for (int bx = 0; bx < 4; ++bx) {
                EXPECT_EQ(target->GetPixel32(c.x(bx, by), c.y(bx, by)), brush->GetPixel32(bx, by))
                    << c.degrees << " degrees, brush texel " << bx << "," << by;
            }
        }
    }
}

TEST(StampTest, AnyAngleMatchesBilinearSamplingOfTheRotatedBrush)
{
    // The plain brush is white throughout with varying alpha, and the other varies in colour too,
    // so both a single-colour and a multi-colour brush are compared.
    for (bool colored : {false, true}) {
        const auto brush = RoundBrush(24, colored);
        for (float degrees : {30.0f, 45.0f, 127.5f, 301.0f}) {
            const Color tint{0.3f, 0.8f, 0.6f, 0.9f};
            const Rect rect{5, 7, 30, 30}; // drawn larger than the brush: magnified
            // The fill is neither black nor clear, so errors in how the target shows through would
            // be seen. The same colour is passed to Blend below and the two must agree.
            auto target = Target(40, 40, {40, 60, 80, 100});
            Graphics::DrawTexture(*target, rect, *brush, tint, degrees);
            const Reference ref{*brush, rect, 40, tint, degrees};
            int worst = 0;
            for (int y = 0; y < 40; ++y) {
                for (int x = 0; x < 40; ++x) {
                    // Texels outside the brush are compared too; there Blend returns the fill.
                    worst = std::max(worst, MaxDifference(target->GetPixel32(x, y), ref.Blend(x, y, {40, 60, 80, 100})));
                }
            }
            // 8-bit premultiplied samples and weights: a few levels at most.
            EXPECT_LE(worst, 3) << degrees << " degrees, colored " << colored;
        }
    }
}

TEST(StampTest, AnglesAreTakenInHalfDegreeSteps)
{
    const auto brush = RoundBrush(20, true);
    auto stamp = [&](float degrees) {
        auto target = Target(24, 24);
        Graphics::DrawTexture(*target, {2, 2, 20, 20}, *brush, Color::White(), degrees);
        return target->GetPixels32();
    };
    // The nearest half degree is used: 30.2 goes to 30.0 and 30.3 goes to 30.5.
    EXPECT_EQ(stamp(30.2f), stamp(30.0f));
    EXPECT_EQ(stamp(30.3f), stamp(30.5f));
    // Without this the equalities above would also pass if small angle differences had no effect
    // at all.
    EXPECT_NE(stamp(30.0f), stamp(30.5f));
    EXPECT_EQ(stamp(-0.1f), stamp(0.0f));
    // 359.9 rounds to 360, which has to give the same texels as 0.
    EXPECT_EQ(stamp(359.9f), stamp(0.0f));
}

TEST(StampTest, BlendsColourByAlphaAndAlphaOver)
{
    const auto brush = SolidBrush(2, {255, 255, 255, 255});
    struct Case {
        Color tint;
        Color32 dst;
    };
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f, 0.5f}, {100, 150, 200, 128}},
        {{0.2f, 0.4f, 0.6f, 1.0f}, {255, 255, 255, 0}},
        {{1.0f, 1.0f, 1.0f, 0.0f}, {10, 20, 30, 40}}, // a clear tint leaves the target as it is
        {{0.0f, 0.0f, 0.0f, 0.25f}, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        auto target = Target(2, 2, c.dst);
        Graphics::DrawTexture(*target, {0, 0, 2, 2}, *brush, c.tint, 0.0f);
        const Color d = c.dst.ToColor();
        const float a = c.tint.a;
        const Color32 expected = Color32::FromColor(
            {c.tint.r * a + d.r * (1 - a), c.tint.g * a + d.g * (1 - a), c.tint.b * a + d.b * (1 - a), a + d.a * (1 - a)});
        // One level of difference is allowed because exact results can fall halfway. In the first
        // case red is 0.5 × 255 + 0.5 × 100 = 177.5, where a tiny error decides between 177 and
        // 178.
        EXPECT_LE(MaxDifference(target->GetPixel32(1, 1), expected), 1) << c.tint.r << " " << c.tint.a;
    }
}

// A single-colour brush blends each channel as (C × a + dst × (255 − a)) / 255, rounded
// once: every brush alpha, on a few targets, exact in every kernel.
TEST(StampTest, SingleColourBlendRoundsOnce)
{
    auto brush = std::make_shared<Texture2D>(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The 256 texels take each alpha from 0 to 255 once, so the position of a texel tells
            // its alpha.
            brush->SetPixel32(x, y, {255, 255, 255, uint8_t(y * 16 + x)});
        }
    }
    const Color tint{0.2f, 0.4f, 0.8f, 1.0f};
    const int color[4] = {51, 102, 204, 255}; // the tint in 8 bits
    const Color32 targets[] = {{0, 0, 0, 0}, {255, 255, 255, 255}, {237, 204, 179, 0}, {13, 200, 77, 128}};
    // The kernel is a setting shared by all drawing, so the current one is remembered and put back
    // at the end.
    const QuadDraw::Kernel original = QuadDraw::CurrentKernel();
    for (QuadDraw::Kernel kernel : {QuadDraw::Kernel::Portable, QuadDraw::Kernel::Vector, QuadDraw::Kernel::Avx2}) {
        // Kernels that cannot be used here are left out.
        if (!QuadDraw::HasKernel(kernel)) {
            continue;
        }
        QuadDraw::SetKernel(kernel);
        for (const Color32& dst : targets) {
            auto target = Target(16, 16, dst);
            Graphics::DrawTexture(*target, {0, 0, 16, 16}, *brush, tint, 0.0f);
            const int d[4] = {dst.r, dst.g, dst.b, dst.a};
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    // The stamp is unrotated and as large as the target, so target texel (x, y)
                    // comes from the same texel of the brush.
                    const int a = y * 16 + x;
                    const Color32 got = target->GetPixel32(x, y);
                    const int channels[4] = {got.r, got.g, got.b, got.a};
                    for (int k = 0; k < 4; ++k) {
                        // Rounding once matters: blue 204 over 77 with alpha 1 is (204 + 77 × 254)
                        // / 255 = 77.498, which gives 77. Rounding the parts separately, 0.8 to 1
                        // and 76.698 to 77, would give 78.
                        const int expected = int(std::lround((color[k] * a + d[k] * (255 - a)) / 255.0));
                        ASSERT_EQ(channels[k], expected) << "kernel " << int(kernel) << " alpha " << a << " channel "
                                                         << k << " over " << d[k];
                    }
                }
            }
        }
    }
    QuadDraw::SetKernel(original);
}

// A stamp over an edge changes exactly the in-target part of what it would draw on a
// bigger target, and nothing else.
TEST(StampTest, IsClippedAtAllFourEdges)
{
    const auto brush = RoundBrush(12, true);
    constexpr int W = 20;
    constexpr int H = 16;
    // Wide enough that each stamp crossing an edge of the small target lies wholly inside the big
    // one, which therefore shows it unclipped. "right", for example, spans 26 to 38 of 44 texels.
    constexpr int Pad = 12;
    struct Case {
        const char* name;
        Rect rect; // on the small target
    };
    const Case cases[] = {
        {"left", {-5, 4, 12, 12}},   {"right", {14, 3, 12, 12}},     {"top", {4, -6, 12, 12}},
        {"bottom", {6, 9, 12, 12}},  {"corner", {-4, -5, 12, 12}},   {"other corner", {15, 11, 12, 12}},
        {"outside", {-40, 2, 12, 12}}, {"below", {3, 30, 12, 12}},
    };
    for (const Case& c : cases) {
        for (float degrees : {0.0f, 37.0f}) {
            auto small = Target(W, H, {50, 50, 50, 50});
            auto big = Target(W + 2 * Pad, H + 2 * Pad, {50, 50, 50, 50});
            Graphics::DrawTexture(*small, c.rect, *brush, Color::White(), degrees);
            // The big target has the same margin on each side, so shifting by Pad works for the
            // rect, counted from the top, and for the texels below, counted from the bottom.
            Graphics::DrawTexture(*big, {c.rect.x + Pad, c.rect.y + Pad, c.rect.width, c.rect.height}, *brush,
                                  Color::White(), degrees);
            for (int y = 0; y < H; ++y) {
                for (int x = 0; x < W; ++x) {
                    ASSERT_EQ(small->GetPixel32(x, y), big->GetPixel32(x + Pad, y + Pad))
                        << c.name << " " << degrees << " texel " << x << "," << y;
                }
            }
            const RectInt dirty = small->DirtyRect();
            // When the dirty rectangle is not empty, cutting it to the target must not change it,
            // so it never names texels that do not exist.
            EXPECT_TRUE(dirty.IsEmpty() || dirty.Intersect({0, 0, W, H}) == dirty) << c.name;
        }
    }
}

TEST(StampTest, AStampOutsideChangesNothing)
{
    const auto brush = SolidBrush(4, {255, 0, 0, 255});
    auto target = Target(8, 8, {1, 2, 3, 4});
    // Clearing the target may have marked it dirty, so the mark is removed before the stamps under
    // test.
    target->ClearDirtyRect();
    const uint64_t version = target->Version();
    // The first square starts exactly at the right edge, the second ends exactly at the top edge,
    // and the third lies inside but has no width.
    Graphics::DrawTexture(*target, {8, 0, 4, 4}, *brush, Color::White(), 0.0f);
    Graphics::DrawTexture(*target, {0, -4, 4, 4}, *brush, Color::White(), 0.0f);
    Graphics::DrawTexture(*target, {2, 2, 0, 4}, *brush, Color::White(), 0.0f);
    EXPECT_EQ(target->Version(), version);
    EXPECT_TRUE(target->DirtyRect().IsEmpty());
}

TEST(StampTest, AnEmptyBrushOrAHugeQuadWarns)
{
    LogCapture log;
    RenderTexture brush(4, 4); // never created
    auto target = Target(8, 8, {7, 7, 7, 7});
    Graphics::DrawTexture(*target, {0, 0, 4, 4}, brush, Color::White(), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no texels"));
    const auto solid = SolidBrush(4, {255, 0, 0, 255});
    // The square is two million texels wide and covers the target, yet the stamp is refused as a
    // whole instead of drawing the visible part.
    Graphics::DrawTexture(*target, {-1e6f, -1e6f, 2e6f, 2e6f}, *solid, Color::White(), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not drawn"));
    EXPECT_EQ(target->GetPixel32(3, 3), (Color32{7, 7, 7, 7}));
}

TEST(StampTest, AClearTintDrawsNothing)
{
    const auto brush = SolidBrush(4, {255, 255, 255, 255});
    auto target = Target(8, 8, {7, 7, 7, 7});
    // An alpha of zero has to leave the texels alone for a rotated stamp too.
    Graphics::DrawTexture(*target, {2, 2, 4, 4}, *brush, Color::Clear(), 10.0f);
    EXPECT_EQ(target->GetPixels32(), std::vector<Color32>(64, Color32{7, 7, 7, 7}));
}

TEST(StampTest, ReadsTintAndRotationFromTheMaterial)
{
    const auto brush = NumberedBrush(4);
    Material material("Brush/Stamp");
    auto byMaterial = Target(4, 4);
    // The rotation is not set either, and the result has to equal an angle of 0.
    Graphics::DrawTexture(*byMaterial, {0, 0, 4, 4}, *brush, material); // no "_Color": white
    auto direct = Target(4, 4);
    Graphics::DrawTexture(*direct, {0, 0, 4, 4}, *brush, Color::White(), 0.0f);
    EXPECT_EQ(byMaterial->GetPixels32(), direct->GetPixels32());

    material.SetColor(StampProperties::Color, {0.5f, 1.0f, 0.25f, 0.75f});
    // The angle is read from x, in degrees.
    material.SetVector(StampProperties::Rotation, {90.0f, 0.0f, 0.0f, 0.0f});
    // The new tint is partly clear, so without clearing, the first stamp would show through the
    // second.
    byMaterial->Clear(Color32{0, 0, 0, 0});
    direct->Clear(Color32{0, 0, 0, 0});
    Graphics::DrawTexture(*byMaterial, {0, 0, 4, 4}, *brush, material);
    Graphics::DrawTexture(*direct, {0, 0, 4, 4}, *brush, {0.5f, 1.0f, 0.25f, 0.75f}, 90.0f);
    EXPECT_EQ(byMaterial->GetPixels32(), direct->GetPixels32());
}

TEST(StampTest, AChangedBrushIsPreparedAgain)
{
    auto brush = SolidBrush(4, {255, 0, 0, 255});
    auto target = Target(4, 4);
    Graphics::DrawTexture(*target, {0, 0, 4, 4}, *brush, Color::White(), 0.0f);
    EXPECT_EQ(target->GetPixel32(1, 1), (Color32{255, 0, 0, 255}));
    // The brush stays the same object and only its texels change. Anything prepared from it for
    // the first stamp must not be used for the second, or red would be drawn again.
    brush->Fill({0, 0, 255, 255});
    Graphics::DrawTexture(*target, {0, 0, 4, 4}, *brush, Color::White(), 0.0f);
    EXPECT_EQ(target->GetPixel32(1, 1), (Color32{0, 0, 255, 255}));
}

TEST(StampTest, DrawsTheSameWithAnyCacheBudget)
{
    const auto brush = RoundBrush(16, false);
    auto draw = [&] {
        auto target = Target(64, 64, {90, 80, 70, 0});
        // The 40 angles differ even after wrapping at 360 degrees, so the stamps use many
        // footprints. The squares overlap, so a difference in one stamp carries into those drawn
        // over it.
        for (int k = 0; k < 40; ++k) {
            Graphics::DrawTexture(*target, {float(k % 7) * 6, float(k % 5) * 9, 16, 16}, *brush,
                                  {0.9f, 0.3f, 0.2f, 0.8f}, float(k) * 13.0f);
        }
        return target->GetPixels32();
    };
    const std::vector<Color32> cached = draw();
    QuadDraw::SetCacheBudget(0); // every stamp builds its footprint anew
    const std::vector<Color32> uncached = draw();
    EXPECT_LE(QuadDraw::CacheBytes(), 64u * 1024u); // at most the one in use
    // The budget is shared by all drawing, so it is set to 24 MiB again for whatever runs next.
    QuadDraw::SetCacheBudget(24u << 20);
    EXPECT_EQ(uncached, cached);
}

// The word-at-a-time, 128-bit and AVX2 kernels give the same texels.
TEST(StampTest, EveryKernelGivesTheSameTexels)
{
    const QuadDraw::Kernel original = QuadDraw::CurrentKernel();
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(-20.0f, 100.0f);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    struct Call {
        Rect rect;
        float degrees;
    };
    // The calls are drawn at random once, before any kernel runs, so each kernel gets the same
    // list in the same order.
    std::vector<Call> calls(200);
    for (Call& c : calls) {
        // An angle from 0 to 360 divided by 12 and rounded down gives sizes of about 5 to 34, so
        // the brush of 20 is both shrunk and enlarged.
        const float size = 5.0f + std::floor(angle(rng) / 12.0f);
        // Positions are whole numbers from -20 up to about 100 on a 97 × 83 target, so some stamps
        // are cut at an edge and others may miss it.
        c = {{std::floor(pos(rng)), std::floor(pos(rng)), size, size}, angle(rng)};
    }
    for (bool colored : {false, true}) {
        const auto brush = RoundBrush(20, colored);
        auto draw = [&](QuadDraw::Kernel kernel) {
            QuadDraw::SetKernel(kernel);
            // Both sides are odd, so whole rows do not divide evenly into groups of texels and the
            // leftover ones are compared too.
            auto target = Target(97, 83, {200, 180, 160, 30});
            for (const Call& c : calls) {
                Graphics::DrawTexture(*target, c.rect, *brush, {0.1f, 0.7f, 0.4f, 0.85f}, c.degrees);
            }
            return target->GetPixels32();
        };
        // The portable result is the yardstick for the other kernels, and the match has to be
        // exact, with no tolerance.
        const std::vector<Color32> portable = draw(QuadDraw::Kernel::Portable);
        EXPECT_EQ(draw(QuadDraw::Kernel::Vector), portable) << "colored " << colored;
        // AVX2 depends on the processor, so it is compared just where it is available.
        if (QuadDraw::HasKernel(QuadDraw::Kernel::Avx2)) {
            EXPECT_EQ(draw(QuadDraw::Kernel::Avx2), portable) << "colored " << colored;
        }
    }
    // Puts back the kernel that was in use before, so later tests are not left on the last one
    // tried.
    QuadDraw::SetKernel(original);
}

} // namespace
} // namespace voralind
