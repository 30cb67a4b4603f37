// Canvas: a picture being drawn. Coordinates run from -1 to 1 across the width (y up,
// origin in the centre; a tall or wide canvas extends its longer axis). Layers are
// composited "over" in premultiplied colour; edges come from signed distances, so
// every shape is anti-aliased over about one pixel.
#pragma once

#include "platform/Core.h"
#include "tools/pictures/Sdf.h"

#include <functional>
#include <vector>

namespace voralind {

class Canvas {
public:
    using Paint = std::function<Color(Vector2)>;    // straight-alpha colour at a point
    using Coverage = std::function<float(Vector2)>; // 0..1 at a point

    Canvas(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    float PixelSize() const { return _pixelSize; } // canvas units per pixel
    Vector2 PointOf(int x, int y) const;           // the centre of pixel (x, y), row 0 at the bottom

    // Drawing, each over what is there
    void Fill(const Sdf::Shape& shape, const Paint& paint);
    void Fill(const Sdf::Shape& shape, Color color);
    // A blurred fill: coverage falls from 1 to 0 over ±softness about the edge (shadows, glows).
    void FillSoft(const Sdf::Shape& shape, float softness, Color color);
    void FillCoverage(const Coverage& coverage, const Paint& paint);

    // Results
    Color At(int x, int y) const; // straight alpha
    // Straight-alpha texels, row 0 at the bottom (the order PngCodec takes).
    std::vector<Color32> ToPixels() const;
    // White texels carrying the picture's alpha: a mask the brush draw can sample as alpha only.
    std::vector<Color32> ToMaskPixels() const;

    // Paints
    static Paint Solid(Color color);
    static Paint Linear(Vector2 from, Color fromColor, Vector2 to, Color toColor);
    static Paint Radial(Vector2 centre, float radius, Color inner, Color outer);

private:
    void Blend(size_t index, Color straight, float coverage);

    int _width;
    int _height;
    float _pixelSize;
    std::vector<Color> _pixels; // premultiplied, row 0 at the bottom
};

// A colour from 0xRRGGBB with an alpha.
Color Rgb(uint32_t hex, float alpha = 1.0f);

} // namespace voralind
