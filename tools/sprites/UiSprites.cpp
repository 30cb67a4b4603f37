/*
 * Draws each picture by sampling signed distance functions at every pixel and laying the results
 * over one another on a Canvas. Shapes are small closures that combine freely; Fill turns distance
 * into coverage, and Over blends it into the pixels. Order decides what is visible, since later
 * fills cover earlier ones. ToTexture copies the finished canvas out.
 */
#include "tools/sprites/UiSprites.h"

#include "platform/Core.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace voralind::UiSprites {
namespace {

// A signed distance in pixels: negative inside.
using Shape = std::function<float(Vector2)>;

Shape Disc(Vector2 centre, float radius)
{
    return [=](Vector2 p) { return glm::length(p - centre) - radius; };
}

Shape CapsuleShape(Vector2 a, Vector2 b, float radius)
{
    return [=](Vector2 p) {
        const Vector2 ab = b - a;
        // The nearest point on the segment, held between its ends. The ends must differ, because
        // the squared length is the divisor.
        const float t = Mathf::Clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab));
        return glm::length(p - (a + ab * t)) - radius;
    };
}

Shape RoundedBox(Vector2 centre, Vector2 half, float radius)
{
    return [=](Vector2 p) {
        // The corner radius is taken out of the half size and added back below, so `half` is the
        // outer size. The palm's {46, 42} with radius 22 has an inner box of {24, 20}.
        const Vector2 q = glm::abs(p - centre) - (half - Vector2(radius));
        // Outside the inner box the first term is the distance to it; inside, that is zero and the
        // second term gives the depth. At the palm's centre this makes -20 - 22 = -42, the
        // distance to the nearest side.
        return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

Shape Union(std::vector<Shape> shapes)
{
    return [shapes = std::move(shapes)](Vector2 p) {
        // A union of no shapes is far outside everywhere and paints nothing.
        float d = 1e9f;
        for (const Shape& s : shapes) {
            d = std::min(d, s(p));
        }
        return d;
    };
}

// Straight-alpha canvas drawn back to front with "over".
class Canvas {
public:
    Canvas(int width, int height) : _width(width), _height(height), _pixels(size_t(width * height), Color{0, 0, 0, 0}) {}

    // Paints colour where the shape is (its edge softened over `soft` pixels).
    void Fill(const Shape& shape, Color color, float grow = 0.0f, float soft = 1.0f)
    {
        for (int y = 0; y < _height; ++y) {
            for (int x = 0; x < _width; ++x) {
                // Pixels are sampled at their centres; a positive grow moves the edge outwards.
                const float d = shape({float(x) + 0.5f, float(y) + 0.5f}) - grow;
                // The edge itself gets half coverage. With soft = 1 it runs from full at d = -0.5
                // to none at 0.5; with soft = 10, from -5 to 5.
                const float coverage = Mathf::Clamp01(0.5f - d / soft);
                if (coverage > 0.0f) {
                    Over(x, y, {color.r, color.g, color.b, color.a * coverage});
                }
            }
        }
    }
    // A filled shape with an outline of `width` pixels around it.
    void Outlined(const Shape& shape, Color fill, Color outline, float width)
    {
        // The enlarged shape goes first and the fill hides its middle, leaving the outline
        // entirely outside the shape.
        Fill(shape, outline, width);
        Fill(shape, fill);
    }

    Texture2DPtr ToTexture() const
    {
        auto texture = std::make_shared<Texture2D>(_width, _height);
        for (int y = 0; y < _height; ++y) {
            for (int x = 0; x < _width; ++x) {
                texture->SetPixel(x, y, _pixels[size_t(y * _width + x)]);
            }
        }
        return texture;
    }

private:
    void Over(int x, int y, Color src)
    {
        Color& dst = _pixels[size_t(y * _width + x)];
        const float a = src.a + dst.a * (1.0f - src.a);
        // Two fully transparent colours have no colour to average, and the division below would be
        // by zero.
        if (a <= 0.0f) {
            return;
        }
        // Colours are weighted by alpha and divided by the resulting alpha, so half-transparent
        // white over an empty pixel stays white instead of turning grey.
        auto mix = [&](float s, float d) { return (s * src.a + d * dst.a * (1.0f - src.a)) / a; };
        dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a};
    }

    int _width;
    int _height;
    std::vector<Color> _pixels;
};

constexpr Color Ink{0.16f, 0.15f, 0.20f, 1.0f};

} // namespace

Texture2DPtr HintHand()
{
    Canvas canvas(256, 256);
    const Color skin{1.0f, 0.93f, 0.86f, 1.0f};
    const Color sleeve{0.33f, 0.56f, 0.86f, 1.0f};
    const Shape thumb = CapsuleShape({100, 92}, {64, 126}, 16);
    const Shape palm = RoundedBox({130, 96}, {46, 42}, 22);
    const Shape middle = CapsuleShape({144, 136}, {144, 112}, 15);
    const Shape ring = CapsuleShape({166, 130}, {166, 108}, 14);
    const Shape little = CapsuleShape({185, 120}, {182, 100}, 12);
    // y grows upwards: this finger runs from the palm to y = 222, near the top.
    const Shape index = CapsuleShape({114, 118}, {104, 222}, 17);
    const Shape cuff = RoundedBox({130, 42}, {44, 22}, 9);
    // The union serves only the shadow: one shape, so overlapping parts do not darken it twice.
    const Shape hand = Union({thumb, palm, middle, ring, little, index, cuff});

    // A soft shadow down and to the right, so the hand reads on light clay.
    canvas.Fill([&](Vector2 p) { return hand(p + Vector2(-7.0f, 7.0f)); }, {0.0f, 0.0f, 0.0f, 0.28f}, 2.0f, 10.0f);
    // Parts are outlined one by one from back to front, so the ink between them remains as the
    // lines separating fingers and palm. The index finger comes last and lies over the rest.
    canvas.Outlined(cuff, sleeve, Ink, 5.0f);
    canvas.Outlined(thumb, skin, Ink, 5.0f);
    canvas.Outlined(palm, skin, Ink, 5.0f);
    for (const Shape& finger : {little, ring, middle}) {
        canvas.Outlined(finger, skin, Ink, 4.0f);
    }
    canvas.Outlined(index, skin, Ink, 5.0f);
    // The nail of the pointing finger.
    canvas.Fill(RoundedBox({105, 204}, {8, 10}, 6), {1.0f, 0.84f, 0.80f, 1.0f});
    return canvas.ToTexture();
}

Texture2DPtr Circle()
{
    Canvas canvas(128, 128);
    // A radius of 62 around 64 leaves a two-pixel margin, so the softened edge is not cut off.
    canvas.Fill(Disc({64, 64}, 62), Color::White());
    return canvas.ToTexture();
}

Texture2DPtr Capsule()
{
    Canvas canvas(512, 64);
    canvas.Fill(CapsuleShape({32, 32}, {480, 32}, 30), Color::White());
    return canvas.ToTexture();
}

Texture2DPtr Coin()
{
    Canvas canvas(128, 128);
    // This disc sits 6 pixels lower than the face, so a crescent of it shows along the bottom.
    canvas.Fill(Disc({64, 60}, 58), {0.62f, 0.40f, 0.05f, 1.0f});   // the coin's edge below
    canvas.Fill(Disc({64, 66}, 58), {0.98f, 0.72f, 0.16f, 1.0f});   // face
    canvas.Fill(Disc({64, 66}, 42), {0.86f, 0.56f, 0.08f, 1.0f});   // inner ring
    canvas.Fill(Disc({64, 66}, 37), {1.0f, 0.82f, 0.30f, 1.0f});
    canvas.Fill(CapsuleShape({44, 88}, {60, 98}, 5), {1.0f, 0.96f, 0.80f, 0.8f}); // shine
    return canvas.ToTexture();
}

// Draws all the pictures anew on each call.
std::vector<Picture> All()
{
    return {{"HintHand.png", HintHand()}, {"Circle.png", Circle()}, {"Capsule.png", Capsule()}, {"Coin.png", Coin()}};
}

} // namespace voralind::UiSprites
