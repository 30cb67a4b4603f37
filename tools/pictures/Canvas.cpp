/*
 * Paints signed-distance shapes into one pixel buffer, later fills covering earlier ones. A fill
 * turns the distance at each pixel centre into a coverage from 0 to 1, and Blend lays the paint
 * over what is there. The buffer holds colours premultiplied by alpha, so readers wanting straight
 * colour must go through At.
 */
#include "tools/pictures/Canvas.h"

#include <algorithm>
#include <cmath>

namespace voralind {

// The shorter side spans -1 to 1: a 200 by 100 canvas has pixels 0.02 wide and x from -2 to 2.
Canvas::Canvas(int width, int height)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _pixelSize(2.0f / float(std::min(_width, _height))),
      _pixels(size_t(_width) * size_t(_height), Color::Clear())
{
}

Vector2 Canvas::PointOf(int x, int y) const
{
    return {(float(x) + 0.5f - 0.5f * float(_width)) * _pixelSize,
            (float(y) + 0.5f - 0.5f * float(_height)) * _pixelSize};
}

void Canvas::Blend(size_t index, Color straight, float coverage)
{
    const float a = Mathf::Clamp01(straight.a * coverage);
    if (a <= 0.0f) {
        return;
    }
    Color& d = _pixels[index];
    const float keep = 1.0f - a;
    // Source-over: opaque white at coverage 0.5 on a clear pixel stores 0.5 in all four channels,
    // which At reads back as white with alpha 0.5.
    d = {straight.r * a + d.r * keep, straight.g * a + d.g * keep, straight.b * a + d.b * keep, a + d.a * keep};
}

void Canvas::Fill(const Sdf::Shape& shape, const Paint& paint)
{
    const float px = _pixelSize;
    // Negative distance is inside; the edge ramps over one pixel, with coverage 0.5 exactly on the
    // outline.
    FillCoverage([&](Vector2 p) { return Mathf::Clamp01(0.5f - shape(p) / px); }, paint);
}

void Canvas::Fill(const Sdf::Shape& shape, Color color) { Fill(shape, Solid(color)); }

void Canvas::FillSoft(const Sdf::Shape& shape, float softness, Color color)
{
    // Half a pixel is the least softness, keeping the ramp of width 2s from becoming narrower than
    // Fill's.
    const float s = std::max(softness, _pixelSize * 0.5f);
    FillCoverage(
        [&](Vector2 p) {
            const float t = Mathf::Clamp01(0.5f - shape(p) / (2.0f * s));
            return t * t * (3.0f - 2.0f * t);
        },
        Solid(color));
}

void Canvas::FillCoverage(const Coverage& coverage, const Paint& paint)
{
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const Vector2 p = PointOf(x, y);
            const float c = coverage(p);
            if (c > 0.0f) {
                Blend(size_t(y) * size_t(_width) + size_t(x), paint(p), c);
            }
        }
    }
}

Color Canvas::At(int x, int y) const
{
    const Color& c = _pixels[size_t(y) * size_t(_width) + size_t(x)];
    if (c.a <= 0.0f) {
        return Color::Clear();
    }
    return {c.r / c.a, c.g / c.a, c.b / c.a, c.a};
}

std::vector<Color32> Canvas::ToPixels() const
{
    std::vector<Color32> out(_pixels.size());
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            out[size_t(y) * size_t(_width) + size_t(x)] = Color32::FromColor(At(x, y));
        }
    }
    return out;
}

std::vector<Color32> Canvas::ToMaskPixels() const
{
    std::vector<Color32> out(_pixels.size());
    for (size_t i = 0; i < _pixels.size(); ++i) {
        out[i] = {255, 255, 255, Color32::FromColor({0, 0, 0, _pixels[i].a}).a};
    }
    return out;
}

Canvas::Paint Canvas::Solid(Color color)
{
    return [color](Vector2) { return color; };
}

Canvas::Paint Canvas::Linear(Vector2 from, Color fromColor, Vector2 to, Color toColor)
{
    const Vector2 d = to - from;
    // The floor avoids dividing by zero when both ends coincide; the parameter is then 0
    // everywhere.
    const float l2 = std::max(glm::dot(d, d), 1e-12f);
    return [=](Vector2 p) { return Color::Lerp(fromColor, toColor, glm::dot(p - from, d) / l2); };
}

Canvas::Paint Canvas::Radial(Vector2 centre, float radius, Color inner, Color outer)
{
    return [=](Vector2 p) { return Color::Lerp(inner, outer, glm::length(p - centre) / radius); };
}

Color Rgb(uint32_t hex, float alpha)
{
    // Bits above the low 24 are ignored; 0xFF8000 gives about (1, 0.502, 0).
    return {float((hex >> 16) & 0xFF) / 255.0f, float((hex >> 8) & 0xFF) / 255.0f, float(hex & 0xFF) / 255.0f, alpha};
}

} // namespace voralind
