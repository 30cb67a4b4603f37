/*
 * Draws brush masks, stamp masks and interface pictures from signed-distance shapes and returns
 * them as texel arrays. A table ties each path to a size, a mask flag and a paint function; Build
 * finds the row, hands the function a fresh canvas and reads the result out as a mask or as
 * colour. Paths without a row go on to ScenePictures. The stamp shapes and the brush alpha
 * function serve both the masks and their icons, so changing one changes both. Each fill lands
 * over the last, so the order of calls inside a paint function is part of the picture.
 */
#include "tools/pictures/PictureSet.h"

#include "platform/Render.h"
#include "tools/pictures/Canvas.h"
#include "tools/pictures/ScenePictures.h"

#include <algorithm>
#include <cmath>

namespace voralind::PictureSet {

namespace {
using namespace Sdf;
using Sdf::Transform; // not the scene object's Transform

// The look shared by the interface pictures.
const Color Ink = Rgb(0x2B2630, 0.88f);
// Set by a call at start-up, like Ink, so painting from another file's static initialiser could
// run before these colours have their values.
const Color ShadowColor = Rgb(0x000000, 0.26f);
constexpr float OutlineWidth = 0.05f;
const Vector2 ShadowOffset{0.0f, -0.05f};

// Value noise in [0, 1): smooth, repeatable, no state.
float Hash(int x, int y, uint32_t seed)
{
    // Unsigned arithmetic wraps, so negative coordinates and overflow are well defined and give
    // the same value on each run.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps 24 bits, which a float holds exactly; the largest result is 16777215 / 16777216, so 1
    // is never reached.
    return float(h & 0xFFFFFFu) / 16777216.0f;
}

float ValueNoise(Vector2 p, uint32_t seed)
{
    // floor, not a plain cast: a cast rounds -0.5 to 0 and would leave a negative fraction below,
    // breaking the blend left of the origin.
    const int ix = int(std::floor(p.x));
    const int iy = int(std::floor(p.y));
    Vector2 f = p - Vector2(float(ix), float(iy));
    // Eases the fraction with 3f² - 2f³, whose slope is zero at 0 and 1, so neighbouring cells
    // join without visible creases.
    f = f * f * (Vector2(3.0f) - 2.0f * f);
    const float a = Hash(ix, iy, seed);
    const float b = Hash(ix + 1, iy, seed);
    const float c = Hash(ix, iy + 1, seed);
    const float d = Hash(ix + 1, iy + 1, seed);
    // Blends along x on the cell's lower and upper edges, then between the two along y. The
    // weights stay within 0 to 1, so the result keeps the range of the four corner values.
    return Mathf::LerpUnclamped(Mathf::LerpUnclamped(a, b, f.x), Mathf::LerpUnclamped(c, d, f.x), f.y);
}

// Needs a and b to differ, since their difference is the divisor. With a = 0.2, b = 0.94 and x =
// 0.57, t is 0.5 and so is the result.
float SmoothStep(float a, float b, float x)
{
    const float t = Mathf::Clamp01((x - a) / (b - a));
    return t * t * (3.0f - 2.0f * t);
}

// The outlined figure of the interface look: shadow, outline, top-lit fill, a sheen
// on the upper left.
void Figure(Canvas& c, const Shape& shape, Color light, Color dark, float top = 0.85f, float bottom = -0.85f)
{
    // Only the 0.05 band outside the shape stays visible as outline, because the fill covers the
    // rest. The gradient's top and bottom are canvas heights and do not follow the shape if it is
    // moved.
    const Shape outer = Grow(shape, OutlineWidth);
    // Below the shape the picture needs 0.15 of room: 0.05 outline, 0.05 shift and 0.05 softness.
    // The coin, of radius 0.84, therefore reaches -0.99, just inside the canvas.
    c.FillSoft(Transform(outer, ShadowOffset, 0.0f), 0.05f, ShadowColor);
    c.Fill(outer, Ink);
    c.Fill(shape, Canvas::Linear({0.0f, top}, light, {0.0f, bottom}, dark));
}

// Shrinking the shape by 0.07 before cutting it with the circle keeps the highlight clear of the
// outline, leaving a thin strip of plain fill around it.
void Sheen(Canvas& c, const Shape& shape, Vector2 centre, float radius, float alpha = 0.32f)
{
    c.Fill(Intersect(Grow(shape, -0.07f), Circle(centre, radius)), Rgb(0xFFFFFF, alpha));
}

// Brush masks, as alpha over the brush's unit disc (radius 1 = half the picture).
enum class BrushKind { Round, Hard, Dry };

// pixel is the size of one output pixel in the brush's own units, not in canvas units. A caller
// that draws the brush smaller must divide by the brush radius, as BrushIcon does, or the edges
// come out too sharp.
float BrushAlpha(BrushKind kind, Vector2 p, float pixel)
{
    const float r = glm::length(p);
    switch (kind) {
    case BrushKind::Round:
        // Full up to r = 0.2 and zero from 0.94, so the falloff ends before the picture's border
        // at r = 1.
        return 1.0f - SmoothStep(0.2f, 0.94f, r);
    case BrushKind::Hard:
        // A ramp one pixel wide centred on r = 0.9. In a 64-pixel mask a pixel is 0.03125, so
        // alpha falls from 1 at about 0.884 to 0 at about 0.916.
        return Mathf::Clamp01(0.5f - (r - 0.9f) / pixel);
    case BrushKind::Dry: {
        // A ragged rim and bristle streaks along x, with gaps between them.
        const float angle = std::atan2(p.y, p.x);
        // Samples the noise around a circle instead of by the angle itself, so the rim closes
        // without a jump where atan2 goes from π to -π. The rim lies between 0.8 and 0.92.
        const float rim = 0.8f + 0.12f * ValueNoise({2.5f * std::cos(angle) + 8.0f, 2.5f * std::sin(angle) + 8.0f}, 7);
        const float edge = Mathf::Clamp01(0.5f - (r - rim) / (1.5f * pixel));
        // The noise runs at 1.6 cells per unit along x but 19 along y, which stretches each blot
        // into a streak about twelve times as long as it is wide.
        const float streak = ValueNoise({p.x * 1.6f + 3.0f, p.y * 19.0f + 5.0f}, 11);
        const float grain = ValueNoise({p.x * 7.0f, p.y * 30.0f}, 13);
        // Mixed noise below 0.32 becomes a clear gap and above 0.58 a full bristle; moving the two
        // limits changes how much of the brush is bare.
        const float hairs = SmoothStep(0.32f, 0.58f, 0.75f * streak + 0.25f * grain);
        // Paint thins towards the rim, down to 70 percent at r = 1.
        return edge * hairs * (0.7f + 0.3f * (1.0f - SmoothStep(0.3f, 1.0f, r)));
    }
    }
    // Each listed kind returns above; this covers a value outside the enumeration.
    return 0.0f;
}

void PaintBrushMask(Canvas& c, BrushKind kind)
{
    const float px = c.PixelSize();
    // On a square canvas the canvas coordinates already are the brush's unit disc, so p passes
    // through unscaled.
    c.FillCoverage([&](Vector2 p) { return BrushAlpha(kind, p, px); }, Canvas::Solid(Color::White()));
}

void BrushRound(Canvas& c) { PaintBrushMask(c, BrushKind::Round); }
void BrushHard(Canvas& c) { PaintBrushMask(c, BrushKind::Hard); }
void BrushDry(Canvas& c) { PaintBrushMask(c, BrushKind::Dry); }

// The knife's cut: hard inside, with a rounded shoulder, so grooves get soft walls
// instead of a one-pixel cliff in the height texture.
void Knife(Canvas& c)
{
    c.FillCoverage(
        [](Vector2 p) {
            const float r = glm::length(p);
            // Half a cosine wave from 1 at r = 0.68 through 0.5 at 0.81 to 0 at 0.94, level at
            // both ends. The clamp holds it at 0 further out, where the cosine would otherwise
            // rise again.
            return r < 0.68f ? 1.0f : 0.5f + 0.5f * std::cos(Mathf::PI * Mathf::Clamp01((r - 0.68f) / 0.26f));
        },
        Canvas::Solid(Color::White()));
}

// Stamp shapes, filling the unit square with a small margin.
Shape FlowerShape()
{
    std::vector<Shape> petals;
    for (int k = 0; k < 6; ++k) {
        // One upright petal, reaching from 0.11 to 0.93 above the centre, turned about the origin
        // in steps of 60 degrees.
        petals.push_back(Transform(Ellipse({0.0f, 0.52f}, {0.23f, 0.41f}), {0.0f, 0.0f}, 60.0f * float(k)));
    }
    // Cutting a disc of 0.33 out of the petals and putting back one of 0.24 leaves a clear ring
    // 0.09 wide around the flower's heart.
    return Union({Subtract(Union(std::move(petals)), Circle({0.0f, 0.0f}, 0.33f)), Circle({0.0f, 0.0f}, 0.24f)});
}

// Growing a signed distance rounds the outer corners, so the star is built smaller and then
// widened to blunt its points.
Shape StarShape() { return Grow(Star({0.0f, -0.04f}, 0.84f, 5, 2.6f), 0.07f); }

Shape LeafShape()
{
    const Shape blade = Vesica({0.0f, 0.1f}, 0.92f, 0.44f);
    std::vector<Shape> veins{Capsule({0.0f, -0.6f}, {0.0f, 0.68f}, 0.03f)};
    for (float y : {-0.42f, -0.14f, 0.14f, 0.4f}) {
        // Side veins are longest near the middle of the blade: 0.265 at y = ±0.14 but 0.195 at y =
        // -0.42.
        const float reach = 0.3f - 0.25f * std::fabs(y);
        veins.push_back(Capsule({0.0f, y}, {reach, y + 0.24f}, 0.024f));
        veins.push_back(Capsule({0.0f, y}, {-reach, y + 0.24f}, 0.024f));
    }
    const Shape stem = Capsule({0.0f, -0.6f}, {0.0f, -0.98f}, 0.05f);
    // Veins are cut from the blade before the stem is added; cutting afterwards would also notch
    // the stem where the midrib meets it at y = -0.6.
    return Transform(Union({Subtract(blade, Union(std::move(veins))), stem}), {0.04f, 0.0f}, -40.0f, 0.92f);
}

Shape HeartShape() { return Heart({0.0f, -0.02f}, 0.74f); }

Shape DotRingShape()
{
    std::vector<Shape> parts{Circle({0.0f, 0.0f}, 0.22f), Ring({0.0f, 0.0f}, 0.43f, 0.07f)};
    for (int k = 0; k < 8; ++k) {
        const float a = Mathf::PI * 2.0f * float(k) / 8.0f;
        // Sine for x and cosine for y put the first dot at the top. The dots reach 0.68 + 0.14 =
        // 0.82 from the centre.
        parts.push_back(Circle({0.68f * std::sin(a), 0.68f * std::cos(a)}, 0.14f));
    }
    return Union(std::move(parts));
}

void PaintStampMask(Canvas& c, const Shape& shape) { c.Fill(shape, Color::White()); }

void StampFlower(Canvas& c) { PaintStampMask(c, FlowerShape()); }
void StampStar(Canvas& c) { PaintStampMask(c, StarShape()); }
void StampLeaf(Canvas& c) { PaintStampMask(c, LeafShape()); }
void StampHeart(Canvas& c) { PaintStampMask(c, HeartShape()); }
void StampDotRing(Canvas& c) { PaintStampMask(c, DotRingShape()); }

// Icons of stamps: the stamp's shape as a coloured, outlined figure.
void StampIcon(Canvas& c, const Shape& shape, Color light, Color dark)
{
    // Shrinks the stamp to make room for outline and shadow: the flower's petals go from 0.93 to
    // about 0.76, and the 0.15 needed below still fits.
    const Shape s = Transform(shape, {0.0f, 0.02f}, 0.0f, 0.82f);
    Figure(c, s, light, dark);
    Sheen(c, s, {-0.4f, 0.55f}, 0.6f);
}

void IconStampFlower(Canvas& c) { StampIcon(c, FlowerShape(), Rgb(0xFF9A9E), Rgb(0xE0505E)); }
void IconStampStar(Canvas& c) { StampIcon(c, StarShape(), Rgb(0xFFE27A), Rgb(0xF4A11F)); }
void IconStampLeaf(Canvas& c) { StampIcon(c, LeafShape(), Rgb(0x9BDB7A), Rgb(0x3F9A4A)); }
void IconStampHeart(Canvas& c) { StampIcon(c, HeartShape(), Rgb(0xFF7A8E), Rgb(0xD12F4F)); }
void IconStampDotRing(Canvas& c) { StampIcon(c, DotRingShape(), Rgb(0x8CC2FF), Rgb(0x3B72D0)); }

// Icons of brushes: the stroke the brush leaves (drawn with its own mask) and the brush
// finishing it.
void BrushIcon(Canvas& c, BrushKind kind, Color paint, Color handleLight, Color handleDark)
{
    // The stroke: a gentle wave, stamped with the brush mask like the game does.
    const float radius = kind == BrushKind::Hard ? 0.17f : 0.21f;
    std::vector<Vector2> stamps;
    // 81 stamps from (-0.74, -0.3) to (-0.12, -0.62), less than 0.01 apart in x against a radius
    // of at least 0.17, so no single stamp shows. The last one also fixes where the brush tip
    // goes.
    for (int k = 0; k <= 80; ++k) {
        const float t = float(k) / 80.0f;
        stamps.push_back({-0.74f + 0.62f * t, -0.3f - 0.32f * t + 0.1f * std::sin(Mathf::PI * 2.0f * t)});
    }
    // One pixel in brush units: on a 128-pixel canvas, 0.015625 / 0.17 is about 0.092 for the hard
    // brush.
    const float px = c.PixelSize() / radius;
    c.FillCoverage(
        [&](Vector2 p) {
            float a = 0.0f;
            for (const Vector2& s : stamps) {
                const Vector2 q = (p - s) / radius;
                // Skips stamps that cannot reach this point. The masks have already fallen to zero
                // at the unit circle, so the test leaves no cut edge.
                if (glm::dot(q, q) < 1.0f) {
                    // Takes the strongest stamp instead of adding them up; with so many overlaps a
                    // sum would saturate and lose the soft edge and the bristle gaps.
                    a = std::max(a, BrushAlpha(kind, q, px));
                }
            }
            return a;
        },
        Canvas::Solid(paint));

    // The brush, drawn along its own axis (x from the tip) and laid at 52 degrees.
    const Vector2 tip = stamps.back() + Vector2(0.02f, 0.0f);
    const float angle = 50.0f;
    const auto place = [&](Shape s) { return Transform(std::move(s), tip, angle, 1.0f); };
    // The inverse of place: subtracts the tip first, then turns back. Paints receive canvas
    // points, so those that follow the brush's axis need it, and the two must change together.
    const auto local = [&](Vector2 p) { return Rotate(p - tip, {0.0f, 0.0f}, -angle); };
    Shape bristles;
    switch (kind) {
    case BrushKind::Round:
        bristles = TaperedCapsule({0.03f, 0.0f}, {0.42f, 0.0f}, 0.035f, 0.13f);
        break;
    case BrushKind::Hard:
        bristles = TaperedCapsule({0.1f, 0.0f}, {0.42f, 0.0f}, 0.085f, 0.125f);
        break;
    case BrushKind::Dry: {
        std::vector<Shape> tufts{TaperedCapsule({0.2f, 0.0f}, {0.42f, 0.0f}, 0.09f, 0.125f)};
        for (float y : {-0.085f, -0.04f, 0.0f, 0.045f, 0.09f}) {
            // Outer tufts start further back and spread wider: at y = 0.09 the tuft runs from
            // (0.0525, 0.1215) to (0.3, 0.054), so the bristles splay towards the tip.
            tufts.push_back(TaperedCapsule({0.03f + 0.25f * std::fabs(y), y * 1.35f}, {0.3f, y * 0.6f}, 0.022f, 0.04f));
        }
        bristles = Union(std::move(tufts));
        break;
    }
    }
    const Shape ferrule = Box({0.52f, 0.0f}, {0.11f, 0.125f}, 0.025f);
    const Shape handle = TaperedCapsule({0.66f, 0.0f}, {1.36f, 0.0f}, 0.1f, 0.06f);
    // Joined before growing, so one outline runs round the whole brush with no dark lines at the
    // joints. The parts are then filled one by one on top.
    const Shape whole = place(Union({bristles, ferrule, handle}));
    const Shape outer = Grow(whole, OutlineWidth);
    c.FillSoft(Transform(outer, ShadowOffset, 0.0f), 0.05f, ShadowColor);
    c.Fill(outer, Ink);
    // Across the brush: lit along its upper side.
    const auto across = [&](Color light, Color dark, float half) {
        // Light at y = half, dark at y = -half. The returned paint holds a copy of local, which
        // still refers to this call's tip, so it must not be kept after the function returns.
        return [=](Vector2 p) { return Color::Lerp(light, dark, (local(p).y + half) / (2.0f * half) * -1.0f + 1.0f); };
    };
    c.Fill(place(handle), across(handleLight, handleDark, 0.1f));
    // Filled after the handle because the handle's rounded start, at about x = 0.56, lies under
    // the ferrule, which runs to 0.63.
    c.Fill(place(ferrule), across(Rgb(0xF2F4F7), Rgb(0x8D97A5), 0.125f));
    c.Fill(place(Box({0.52f, 0.0f}, {0.012f, 0.125f})), Rgb(0x6B7482, 0.6f));
    const Color hair = Rgb(0xF1DDB4);
    // Runs from paint colour 0.12 behind the tip to bare hair at 0.34.
    c.Fill(place(bristles), [=](Vector2 p) { return Color::Lerp(paint, hair, (local(p).x - 0.12f) / 0.22f); });
    // The handle's highlight.
    c.Fill(place(Capsule({0.78f, 0.045f}, {1.26f, 0.03f}, 0.018f)), Rgb(0xFFFFFF, 0.45f));
}

void IconBrushRound(Canvas& c) { BrushIcon(c, BrushKind::Round, Rgb(0x3B7DD8), Rgb(0x4FC3C9), Rgb(0x1F7F8C)); }
void IconBrushHard(Canvas& c) { BrushIcon(c, BrushKind::Hard, Rgb(0xE0505E), Rgb(0xF0876A), Rgb(0xB5452F)); }
void IconBrushDry(Canvas& c) { BrushIcon(c, BrushKind::Dry, Rgb(0x3F9A4A), Rgb(0xF5C948), Rgb(0xC98A1B)); }

// The knife: a steel blade with an angled tip on a riveted wooden handle.
void IconKnife(Canvas& c)
{
    const Vector2 tip{-0.74f, -0.7f};
    const float angle = 45.0f;
    const float scale = 1.2f;
    const auto place = [&](Shape s) { return Transform(std::move(s), tip, angle, scale); };
    // Undoes place in reverse order: move, turn, then divide by the scale. Without the division
    // the gradients would be stretched by 1.2 against the parts they shade.
    const auto local = [&](Vector2 p) { return Rotate(p - tip, {0.0f, 0.0f}, -angle) / scale; };
    const Shape blade =
        Grow(Polygon({{0.02f, 0.0f}, {0.12f, 0.095f}, {0.84f, 0.095f}, {0.84f, -0.07f}, {0.14f, -0.07f}}), 0.012f);
    const Shape bolster = Box({0.87f, 0.0f}, {0.05f, 0.12f}, 0.03f);
    const Shape handle = Box({1.23f, 0.0f}, {0.34f, 0.115f}, 0.1f);
    const Shape whole = place(Union({blade, bolster, handle}));
    const Shape outer = Grow(whole, OutlineWidth);
    c.FillSoft(Transform(outer, ShadowOffset, 0.0f), 0.05f, ShadowColor);
    c.Fill(outer, Ink);
    const auto across = [&](Color light, Color dark, float lo, float hi) {
        return [=](Vector2 p) { return Color::Lerp(light, dark, (hi - local(p).y) / (hi - lo)); };
    };
    // The limits follow the blade after its 0.012 growth: -0.07 becomes -0.082 and 0.095 becomes
    // 0.107.
    c.Fill(place(blade), across(Rgb(0xF4F7FA), Rgb(0x93A1B0), -0.08f, 0.105f));
    c.Fill(place(Capsule({0.16f, 0.07f}, {0.8f, 0.07f}, 0.012f)), Rgb(0xFFFFFF, 0.8f)); // the edge's glint
    c.Fill(place(bolster), across(Rgb(0xE4E7EC), Rgb(0x7B8594), -0.12f, 0.12f));
    c.Fill(place(handle), across(Rgb(0xD89A5E), Rgb(0x8C5630), -0.115f, 0.115f));
    c.Fill(place(Capsule({1.0f, 0.055f}, {1.45f, 0.055f}, 0.016f)), Rgb(0xFFFFFF, 0.35f));
    for (float x : {1.05f, 1.38f}) {
        c.Fill(place(Circle({x, 0.0f}, 0.04f)), Rgb(0x5E4030));
        c.Fill(place(Circle({x - 0.008f, 0.01f}, 0.022f)), Rgb(0xE9E2D6));
    }
}

// A painter's palette with five blobs of paint.
void IconPalette(Canvas& c)
{
    // An ellipse less a thumb hole and a larger bite out of the lower right rim.
    const Shape board =
        Transform(Subtract(Subtract(Ellipse({0.0f, 0.0f}, {0.86f, 0.66f}), Circle({0.36f, -0.3f}, 0.12f)),
                           Circle({0.86f, -0.46f}, 0.3f)),
                  {0.0f, 0.02f}, -10.0f);
    Figure(c, board, Rgb(0xE9B97E), Rgb(0xB9773E));
    Sheen(c, board, {-0.5f, 0.6f}, 0.7f, 0.2f);
    struct Blob {
        Vector2 at;
        uint32_t light;
        uint32_t dark;
    };
    constexpr Blob blobs[] = {{{-0.52f, 0.16f}, 0xFF7A7A, 0xD93A45},
                              {{-0.2f, 0.38f}, 0xFFE070, 0xF0A81E},
                              {{0.2f, 0.36f}, 0x8EDB7A, 0x3C9A4A},
                              {{0.52f, 0.12f}, 0x8CC2FF, 0x3B72D0},
                              {{-0.36f, -0.24f}, 0xFFFFFF, 0xD8D6E0}};
    for (const Blob& b : blobs) {
        // The same shift and turn as the board, so the blobs keep their places on it; change one
        // and the other must follow.
        const Shape blob = Transform(Circle(b.at, 0.15f), {0.0f, 0.02f}, -10.0f);
        c.Fill(Grow(blob, 0.03f), Ink);
        c.Fill(blob,
               Canvas::Linear(b.at + Vector2(0.0f, 0.15f), Rgb(b.light), b.at - Vector2(0.0f, 0.15f), Rgb(b.dark)));
        c.Fill(Transform(Circle(b.at + Vector2(-0.05f, 0.06f), 0.04f), {0.0f, 0.02f}, -10.0f), Rgb(0xFFFFFF, 0.6f));
    }
}

// The hint hand: a white cartoon hand pointing up with its index finger, the other
// three fingers curled beside it and the thumb out to the left, with a soft dark
// outline and a pale cuff. The fingertip is at about (0.5, 0.93) of the picture
// (from the bottom left).
void HintHand(Canvas& c)
{
    // Shared by all the hand's parts. The finger's top at (-0.2, 0.86) lands near (0, 0.86) on the
    // canvas, which is (0.5, 0.93) of the picture, so a change here moves the pointing spot.
    const auto place = [](Shape s) { return Transform(std::move(s), {0.04f, 0.05f}, -10.0f, 0.92f); };
    const Shape finger = Capsule({-0.2f, -0.1f}, {-0.2f, 0.72f}, 0.14f);
    const float tops[] = {0.14f, 0.08f, -0.02f};
    std::vector<Shape> curled;
    for (int k = 0; k < 3; ++k) {
        // Fingers sit 0.2 apart with radius 0.1, so they just touch and merge into one fill; the
        // creases drawn later separate them.
        curled.push_back(Capsule({0.03f + 0.2f * float(k), -0.3f}, {0.03f + 0.2f * float(k), tops[k]}, 0.1f));
    }
    const Shape palm = Box({0.05f, -0.42f}, {0.44f, 0.28f}, 0.24f);
    const Shape thumb = Capsule({-0.28f, -0.42f}, {-0.52f, -0.1f}, 0.11f);
    const Shape cuff = Box({0.05f, -0.83f}, {0.35f, 0.1f}, 0.06f);
    const Shape hand = Union({finger, Union(curled), palm, thumb});
    // The palm ends at y = -0.70 and the cuff begins at -0.73. Growing both by 0.05 closes that
    // gap, and the outline colour shows through it as a dark line at the wrist.
    const Shape outer = place(Grow(Union({hand, cuff}), OutlineWidth));
    c.FillSoft(Transform(outer, ShadowOffset, 0.0f), 0.06f, ShadowColor);
    c.Fill(outer, Ink);
    c.Fill(place(cuff), Canvas::Linear({0.0f, -0.73f}, Rgb(0xDCEBFA), {0.0f, -0.93f}, Rgb(0xA9C6E6)));
    c.Fill(place(hand), Canvas::Linear({-0.5f, 0.6f}, Rgb(0xFFFFFF), {0.5f, -0.6f}, Rgb(0xE2DEE9)));
    // Creases: down from each valley between the fingers, and round the thumb's root.
    const Color crease = Rgb(0x2B2630, 0.55f);
    for (int k = 0; k < 3; ++k) {
        // The line where finger k meets its left neighbour: x = -0.07, 0.13 and 0.33. Finger k is
        // the lower of the two, so its top sets where the crease starts.
        const float x = 0.03f + 0.2f * float(k) - 0.1f;
        c.Fill(place(Capsule({x, tops[k] - 0.03f}, {x, -0.17f}, 0.014f)), crease);
    }
    // Only the part of the thumb's outline inside the shrunken palm is kept, which gives an arc at
    // the root and nothing along the free edge.
    c.Fill(place(Intersect(Outline(thumb, 0.028f), Grow(palm, -0.03f))), crease);
    // The nail and a highlight down the finger.
    c.Fill(place(Subtract(Outline(Box({-0.2f, 0.64f}, {0.07f, 0.085f}, 0.055f), 0.026f),
                          Box({-0.2f, 0.54f}, {0.2f, 0.04f}))),
           Rgb(0x2B2630, 0.35f));
    c.Fill(place(Capsule({-0.28f, 0.1f}, {-0.28f, 0.5f}, 0.028f)), Rgb(0xFFFFFF, 0.9f));
}

// A rating star: gold, or grey for a star not earned.
void StarPicture(Canvas& c, Color light, Color dark, Color outline)
{
    const Shape star = Grow(Star({0.0f, -0.06f}, 0.8f, 5, 2.6f), 0.07f);
    const Shape outer = Grow(star, OutlineWidth);
    c.FillSoft(Transform(outer, ShadowOffset, 0.0f), 0.05f, ShadowColor);
    // Uses the caller's outline colour, where Figure would always use Ink; this lets the gold star
    // have a brown rim and the empty one a grey rim.
    c.Fill(outer, outline);
    c.Fill(star, Canvas::Linear({0.0f, 0.8f}, light, {0.0f, -0.8f}, dark));
    c.Fill(Outline(Grow(star, -0.1f), 0.025f), Rgb(0xFFFFFF, 0.28f));
    Sheen(c, star, {-0.3f, 0.62f}, 0.62f, 0.34f);
}

void StarFilled(Canvas& c) { StarPicture(c, Rgb(0xFFE47A), Rgb(0xF59A1B), Rgb(0x9A4E12, 0.92f)); }
void StarEmpty(Canvas& c) { StarPicture(c, Rgb(0xC9CED8), Rgb(0x8C93A3), Rgb(0x4A5060, 0.9f)); }

// A gold coin with a raised rim and a star in its face.
void Coin(Canvas& c)
{
    const Shape coin = Circle({0.0f, 0.0f}, 0.84f);
    Figure(c, coin, Rgb(0xFFE27A), Rgb(0xE39516));
    const Shape face = Circle({0.0f, 0.0f}, 0.64f);
    // Darker at the top and lighter below, the reverse of the coin's body, so the face looks sunk
    // inside the rim.
    c.Fill(face, Canvas::Linear({0.0f, 0.64f}, Rgb(0xEFA52A), {0.0f, -0.64f}, Rgb(0xFFD45C)));
    c.Fill(Ring({0.0f, 0.0f}, 0.64f, 0.035f), Rgb(0xB8650F, 0.8f));
    const Shape star = Grow(Star({0.0f, -0.03f}, 0.36f, 5, 2.6f), 0.04f);
    // A dark copy placed 0.035 lower and drawn first; the light star hides all but its lower
    // edges, which makes the star look raised.
    c.Fill(Transform(star, {0.0f, -0.035f}, 0.0f), Rgb(0xB8650F, 0.85f));
    c.Fill(star, Canvas::Linear({0.0f, 0.4f}, Rgb(0xFFF3B0), {0.0f, -0.4f}, Rgb(0xFFC94A)));
    // The large circle, set towards the lower right, removes that side of the ring and leaves a
    // crescent of light on the upper left.
    c.Fill(Subtract(Ring({0.0f, 0.0f}, 0.74f, 0.07f), Circle({0.3f, -0.35f}, 0.9f)), Rgb(0xFFFFFF, 0.4f));
}

// A cut gem: crown and pavilion facets in blues, a sparkle on the upper left.
void Diamond(Canvas& c)
{
    const Vector2 tl{-0.46f, 0.58f};
    const Vector2 tr{0.46f, 0.58f};
    const Vector2 gl{-0.88f, 0.16f};
    const Vector2 gr{0.88f, 0.16f};
    const Vector2 il{-0.28f, 0.16f};
    const Vector2 ir{0.28f, 0.16f};
    const Vector2 bottom{0.0f, -0.84f};
    const Shape gem = Grow(Polygon({tl, tr, gr, bottom, gl}), 0.02f);
    const Shape outer = Grow(gem, OutlineWidth);
    c.FillSoft(Transform(outer, ShadowOffset, 0.0f), 0.05f, ShadowColor);
    c.Fill(outer, Rgb(0x16305C, 0.92f));
    // A base under the facets. Where two facets each cover half a pixel, a quarter of what lies
    // below still shows, and without this it would be the dark outline.
    c.Fill(gem, Rgb(0x4B9BEA));
    struct Facet {
        std::vector<Vector2> points;
        uint32_t color;
    };
    // Neighbouring facets share corner points, so they meet without gaps. Those on the left are
    // lighter than their partners on the right, matching the sparkle's side.
    const Facet facets[] = {{{tl, tr, ir, il}, 0xBFEFFF}, {{tl, il, gl}, 0x7FCBFA},     {{tr, gr, ir}, 0x5AAEF0},
                            {{gl, il, bottom}, 0x58A6EE}, {{il, ir, bottom}, 0x8FD6FF}, {{ir, gr, bottom}, 0x2F77CF}};
    for (const Facet& f : facets) {
        c.Fill(Intersect(Polygon(f.points), gem), Rgb(f.color));
    }
    const Color edge = Rgb(0xFFFFFF, 0.55f);
    for (auto [a, b] :
         {std::pair{il, bottom}, std::pair{ir, bottom}, std::pair{gl, gr}, std::pair{tl, il}, std::pair{tr, ir}}) {
        c.Fill(Intersect(Capsule(a, b, 0.012f), gem), edge);
    }
    const Shape sparkle = Union({Ellipse({-0.42f, 0.4f}, {0.03f, 0.16f}), Ellipse({-0.42f, 0.4f}, {0.16f, 0.03f})});
    c.Fill(sparkle, Rgb(0xFFFFFF, 0.95f));
    c.Fill(Circle({-0.42f, 0.4f}, 0.045f), Rgb(0xFFFFFF));
}

// A round button face, near white so a tint colours it: a darker lip below, a light
// face, a gloss on top.
void ButtonRound(Canvas& c)
{
    const Shape lip = Circle({0.0f, -0.05f}, 0.86f);
    // The face sits higher and is slightly smaller: its bottom is at -0.81 against the lip's
    // -0.91, so 0.1 of lip shows below, while at the top the face covers it.
    const Shape face = Circle({0.0f, 0.03f}, 0.84f);
    c.FillSoft(Transform(lip, {0.0f, -0.04f}, 0.0f), 0.06f, ShadowColor);
    c.Fill(lip, Canvas::Linear({0.0f, 0.4f}, Rgb(0xC9CDD6), {0.0f, -0.9f}, Rgb(0x9DA3B0)));
    c.Fill(face, Canvas::Linear({0.0f, 0.85f}, Rgb(0xFFFFFF), {0.0f, -0.8f}, Rgb(0xE4E7EE)));
    c.Fill(Ring({0.0f, 0.03f}, 0.84f, 0.02f), Rgb(0xFFFFFF, 0.7f));
    // The gloss fades to nothing at y = 0.2, exactly the ellipse's lower end, so no edge shows
    // there. Both ends are white, so only the alpha changes.
    c.Fill(Ellipse({0.0f, 0.46f}, {0.56f, 0.26f}),
           Canvas::Linear({0.0f, 0.72f}, Rgb(0xFFFFFF, 0.75f), {0.0f, 0.2f}, Rgb(0xFFFFFF, 0.0f)));
}

struct Recipe {
    std::string_view path;
    int size;
    bool isMask;
    void (*paint)(Canvas&);
};

// Row order is the order Paths reports. Paths must be unique, because Build stops at the first
// match and a repeated row would never be drawn.
constexpr Recipe Recipes[] = {
    {"Brushes/Brush_round.png", 64, true, BrushRound},
    {"Brushes/Brush_hard.png", 64, true, BrushHard},
    {"Brushes/Brush_dry.png", 64, true, BrushDry},
    {"Brushes/Knife.png", 32, true, Knife},
    {"Stamps/Stamp_flower.png", 128, true, StampFlower},
    {"Stamps/Stamp_star.png", 128, true, StampStar},
    {"Stamps/Stamp_leaf.png", 128, true, StampLeaf},
    {"Stamps/Stamp_heart.png", 128, true, StampHeart},
    {"Stamps/Stamp_dotring.png", 128, true, StampDotRing},
    {"Pictures/HintHand.png", 256, false, HintHand},
    {"Pictures/Star.png", 256, false, StarFilled},
    {"Pictures/StarEmpty.png", 256, false, StarEmpty},
    {"Pictures/Coin.png", 256, false, Coin},
    {"Pictures/Diamond.png", 256, false, Diamond},
    {"Pictures/Button_round.png", 256, false, ButtonRound},
    {"Pictures/Icon_Brush_round.png", 128, false, IconBrushRound},
    {"Pictures/Icon_Brush_hard.png", 128, false, IconBrushHard},
    {"Pictures/Icon_Brush_dry.png", 128, false, IconBrushDry},
    {"Pictures/Icon_Stamp_flower.png", 128, false, IconStampFlower},
    {"Pictures/Icon_Stamp_star.png", 128, false, IconStampStar},
    {"Pictures/Icon_Stamp_leaf.png", 128, false, IconStampLeaf},
    {"Pictures/Icon_Stamp_heart.png", 128, false, IconStampHeart},
    {"Pictures/Icon_Stamp_dotring.png", 128, false, IconStampDotRing},
    {"Pictures/Icon_Knife.png", 128, false, IconKnife},
    {"Pictures/Icon_Palette.png", 128, false, IconPalette},
};
} // namespace

std::vector<std::string> Paths()
{
    std::vector<std::string> paths;
    for (const Recipe& r : Recipes) {
        paths.emplace_back(r.path);
    }
    for (std::string_view path : ScenePictures::Paths()) {
        paths.emplace_back(path);
    }
    return paths;
}

// Matches the path exactly, capitals and extension included, and tries this table before the scene
// pictures, so a path present in both would be drawn from here.
std::optional<Picture> Build(std::string_view path)
{
    for (const Recipe& r : Recipes) {
        if (r.path == path) {
            Canvas canvas(r.size, r.size);
            r.paint(canvas);
            // Masks are read out as white texels with the alpha alone, so colours used while
            // painting a mask do not reach the result.
            return Picture{std::string(r.path), r.size, r.size, r.isMask,
                           r.isMask ? canvas.ToMaskPixels() : canvas.ToPixels()};
        }
    }
    return ScenePictures::Build(path);
}

std::vector<Picture> BuildAll()
{
    std::vector<Picture> all;
    for (const std::string& path : Paths()) {
        // Dereferenced without a check, which holds only while each path that Paths lists can also
        // be built; both walk the same tables.
        all.push_back(*Build(path));
    }
    return all;
}

// Passes the texels on in their stored order, bottom row first, and expects width × height of
// them. The path and the mask flag are not part of the encoded data.
std::vector<uint8_t> EncodePng(const Picture& picture)
{
    return PngCodec::Encode(picture.width, picture.height, picture.pixels);
}

} // namespace voralind::PictureSet
