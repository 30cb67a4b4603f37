#include "tools/pictures/ScenePictures.h"

#include "platform/Render.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace voralind::ScenePictures {

namespace {

using PictureSet::Picture;

Picture Blank(std::string_view path, int width, int height)
{
    return Picture{std::string(path), width, height, false, std::vector<Color32>(size_t(width) * size_t(height))};
}

float Hash(int x, int y)
{
    const float s = std::sin(float(x) * 12.9898f + float(y) * 78.233f) * 43758.5453f;
    return s - std::floor(s);
}

// Courses of bricks in running bond with pale mortar; each brick a little lighter or
// darker than the next, so the walls read as laid by hand. One tile is 4 × 8 bricks.
Picture Bricks(std::string_view path)
{
    constexpr int Size = 128;
    constexpr int Rows = 8;
    constexpr int Columns = 4;
    constexpr int BrickH = Size / Rows;
    constexpr int BrickW = Size / Columns;
    Picture picture = Blank(path, Size, Size);
    const Color mortar{0.93f, 0.84f, 0.72f, 1.0f};
    for (int y = 0; y < Size; ++y) {
        const int row = y / BrickH;
        const int shift = (row % 2) * BrickW / 2;
        for (int x = 0; x < Size; ++x) {
            const int column = ((x + shift) % Size) / BrickW;
            const int bx = (x + shift) % BrickW;
            const int by = y % BrickH;
            const bool joint = bx < 2 || by < 2;
            const float tone = 0.86f + 0.2f * Hash(column, row);
            const float grain = 0.96f + 0.04f * Hash(x, y);
            // A soft bevel: lighter along each brick's upper edge.
            const float edge = by >= BrickH - 3 ? 1.06f : 1.0f;
            const Color brick{0.80f * tone * grain * edge, 0.42f * tone * grain * edge, 0.30f * tone * grain, 1.0f};
            picture.pixels[size_t(y) * size_t(Size) + size_t(x)] = Color32::FromColor(joint ? mortar : brick);
        }
    }
    return picture;
}

// A soft round spot, white in the middle and clear at the rim: the window's halo.
Picture Halo(std::string_view path)
{
    constexpr int Size = 64;
    Picture picture = Blank(path, Size, Size);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const float dx = (float(x) + 0.5f) / float(Size) * 2.0f - 1.0f;
            const float dy = (float(y) + 0.5f) / float(Size) * 2.0f - 1.0f;
            const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            const float t = std::clamp((r - 0.4f) / 0.6f, 0.0f, 1.0f);
            const float a = 1.0f - t * t * (3.0f - 2.0f * t);
            picture.pixels[size_t(y) * size_t(Size) + size_t(x)] = Color32::FromColor({1.0f, 1.0f, 1.0f, a});
        }
    }
    return picture;
}

// The window's pane: brightest in the middle, darker towards the ring, like coals seen
// through glass. Laid out along v of the pane cylinder's profile (radius, depth), whose
// front cap runs from its rim at v = (radius + depth) / (2 radius + depth) to its centre at 1.
Picture Embers(std::string_view path)
{
    constexpr int Height = 64;
    constexpr float radius = StoveWindowRadius;
    constexpr float depth = StovePaneDepth;
    Picture picture = Blank(path, 4, Height);
    const float rim = (radius + depth) / (2.0f * radius + depth);
    for (int y = 0; y < Height; ++y) {
        const float v = (float(y) + 0.5f) / float(Height);
        const float out = std::clamp((1.0f - v) / (1.0f - rim), 0.0f, 1.0f); // 0 centre, 1 rim
        const float shade = 1.0f - 0.5f * out * out;
        for (int x = 0; x < 4; ++x) {
            const Color ember{shade, shade * (1.0f - 0.25f * out), shade * (1.0f - 0.4f * out), 1.0f};
            picture.pixels[size_t(y) * 4 + size_t(x)] = Color32::FromColor(ember);
        }
    }
    return picture;
}

// Three star slots in one picture: a gold star on a clear ground, repeated across u.
Picture Stars(std::string_view path)
{
    const int w = 192;
    const int h = 64;
    Picture picture = Blank(path, w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float lx = float(x % 64) - 31.5f;
            const float ly = float(y) - 31.5f;
            const float r = std::hypot(lx, ly);
            const float a = std::atan2(ly, lx) + Mathf::PI / 2.0f;
            // A five-pointed star: the radius swings between inner and outer with the angle.
            const float k = std::fabs(std::fmod(a * 5.0f / (2.0f * Mathf::PI) + 10.0f, 1.0f) - 0.5f) * 2.0f;
            const float edge = 12.0f + 16.0f * k * k;
            const float cover = Mathf::Clamp01(edge - r + 0.5f);
            picture.pixels[size_t(y) * size_t(w) + size_t(x)] = {255, 205, 64, uint8_t(std::lround(cover * 255.0f))};
        }
    }
    return picture;
}

// Dashes along v for the pattern line, soft across u.
Picture Dash(std::string_view path)
{
    const int w = 16;
    const int h = 32;
    Picture picture = Blank(path, w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float across = 1.0f - std::fabs((float(x) + 0.5f) / float(w) * 2.0f - 1.0f);
            const float along = y < h / 2 ? 1.0f : 0.0f;
            picture.pixels[size_t(y) * size_t(w) + size_t(x)] = {
                255, 255, 255, uint8_t(std::lround(255.0f * along * Mathf::Clamp01(across * 2.5f)))};
        }
    }
    return picture;
}

// Coverage of a shape from its signed distance in texels (negative inside).
float Coverage(float distanceTexels) { return Mathf::Clamp01(0.5f - distanceTexels); }

// The demo plate's six-fold design, painted (colour) or cut (height) on the game's
// 2048² paint surfaces.
constexpr int DemoSurfaceSize = 2048;

Picture DemoPlate(std::string_view path, bool colourPicture)
{
    const int n = DemoSurfaceSize;
    const float texelsPerUnit = float(n) / 2.0f; // normalised radius 1 = half the texture
    const Color32 fill = Color32::FromColor({0.93f, 0.80f, 0.70f, 0.0f});
    const Color32 cobalt{34, 70, 158, 255};
    const Color32 ochre{232, 178, 58, 255};
    const Color32 terracotta{176, 74, 42, 255};
    const float sector = 2.0f * Mathf::PI / 6.0f;

    Picture picture = Blank(path, n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float px = (float(x) + 0.5f) / texelsPerUnit - 1.0f;
            const float py = (float(y) + 0.5f) / texelsPerUnit - 1.0f;
            const float rho = std::sqrt(px * px + py * py);
            const float theta = std::atan2(py, px);
            // Folded into one sector, centred on a petal.
            const float folded = Mathf::Repeat(theta + sector * 0.5f, sector) - sector * 0.5f;
            // Petals: ellipses along the radius.
            const float pa = (rho - 0.40f) / 0.17f;
            const float pb = (rho * folded) / 0.085f;
            const float petal = std::sqrt(pa * pa + pb * pb);
            Color32& texel = picture.pixels[size_t(y) * size_t(n) + size_t(x)];

            if (colourPicture) {
                Color32 paint = fill;
                Graphics::BlendTexelOver(paint, cobalt, Coverage((petal - 1.0f) * 0.085f * texelsPerUnit));
                // Centre and dots between the petals.
                Graphics::BlendTexelOver(paint, ochre, Coverage((rho - 0.12f) * texelsPerUnit));
                const float dotAngle = sector * 0.5f - std::fabs(folded);
                const float dx = rho - 0.66f;
                const float dy = rho * dotAngle;
                Graphics::BlendTexelOver(paint, ochre, Coverage((std::sqrt(dx * dx + dy * dy) - 0.035f) * texelsPerUnit));
                // A band inside the rim.
                Graphics::BlendTexelOver(paint, terracotta, Coverage((std::fabs(rho - 0.86f) - 0.035f) * texelsPerUnit));
                texel = paint;
                continue;
            }
            // Grooves: the floor's edge, each petal's outline, a wave inside the band.
            float groove = std::fabs(rho - 0.57f);
            groove = std::min(groove, std::fabs(petal - 1.0f) * 0.085f);
            groove = std::min(groove, std::fabs(rho - (0.76f + 0.015f * std::sin(12.0f * theta))));
            const float g = groove * texelsPerUnit; // texels from the groove's centre line
            const float depth = 1.0f - Mathf::Clamp01((g - 3.0f) / 7.0f); // 6 texels flat, 7 of slope
            const uint8_t v = uint8_t(std::lround(255.0f * (1.0f - depth * depth * (3.0f - 2.0f * depth))));
            texel = {v, v, v, uint8_t(255 - v)};
        }
    }
    return picture;
}

Picture DemoPlateColour(std::string_view path) { return DemoPlate(path, true); }
Picture DemoPlateHeight(std::string_view path) { return DemoPlate(path, false); }

// The finish stage's result star: five points, gold with a darker rim, on a clear
// ground, edges from 4 × 4 samples a texel. The empty places show it tinted dark.
Picture FinishStar(std::string_view path)
{
    constexpr int Size = 128;
    constexpr int Samples = 4;
    const Color gold{1.0f, 0.80f, 0.20f, 1.0f};
    const Color rim{0.86f, 0.52f, 0.10f, 1.0f};
    std::array<Vector2, 10> outline;
    for (int i = 0; i < 10; ++i) {
        const float angle = Mathf::PI * 0.5f + float(i) * Mathf::PI / 5.0f;
        const float radius = i % 2 == 0 ? 0.48f : 0.2f;
        outline[size_t(i)] = {std::cos(angle) * radius, std::sin(angle) * radius - 0.03f};
    }
    auto inside = [&](Vector2 p, float scale) {
        bool in = false;
        for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
            const Vector2 a = outline[i] * scale;
            const Vector2 b = outline[j] * scale;
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                in = !in;
            }
        }
        return in;
    };
    Picture picture = Blank(path, Size, Size);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            int star = 0;
            int core = 0;
            for (int s = 0; s < Samples * Samples; ++s) {
                const Vector2 p{(float(x) + (float(s % Samples) + 0.5f) / Samples) / Size - 0.5f,
                                (float(y) + (float(s / Samples) + 0.5f) / Samples) / Size - 0.5f};
                star += inside(p, 1.0f) ? 1 : 0;
                core += inside(p - Vector2(0.0f, -0.012f), 0.8f) ? 1 : 0;
            }
            Color c = Color::Lerp(rim, gold, float(core) / (Samples * Samples));
            c.a = float(star) / (Samples * Samples);
            picture.pixels[size_t(y) * size_t(Size) + size_t(x)] = Color32::FromColor(c);
        }
    }
    return picture;
}

struct Recipe {
    std::string_view path;
    Picture (*paint)(std::string_view path);
};

constexpr Recipe Recipes[] = {
    {"Pictures/Stove/Bricks.png", Bricks},
    {"Pictures/Stove/Halo.png", Halo},
    {"Pictures/Stove/Embers.png", Embers},
    {"Pictures/Demo/Stars.png", Stars},
    {"Pictures/Demo/Dash.png", Dash},
    {"Pictures/Demo/PlateColour.png", DemoPlateColour},
    {"Pictures/Demo/PlateHeight.png", DemoPlateHeight},
    {"Pictures/Finish/Star.png", FinishStar},
};

} // namespace

std::vector<std::string_view> Paths()
{
    std::vector<std::string_view> paths;
    for (const Recipe& r : Recipes) {
        paths.push_back(r.path);
    }
    return paths;
}

std::optional<PictureSet::Picture> Build(std::string_view path)
{
    for (const Recipe& r : Recipes) {
        if (r.path == path) {
            return r.paint(r.path);
        }
    }
    return std::nullopt;
}

} // namespace voralind::ScenePictures
