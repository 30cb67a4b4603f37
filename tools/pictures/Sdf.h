// Sdf: 2D shapes as signed distance functions (negative inside, in canvas units), and
// the operations that combine them. Drawing from distances gives every edge the same
// one-pixel anti-aliasing, and outlines and shadows come from growing a shape.
#pragma once

#include "platform/Core.h"

#include <functional>
#include <vector>

namespace voralind::Sdf {

using Shape = std::function<float(Vector2)>;

// Primitives
Shape Circle(Vector2 centre, float radius);
Shape Ellipse(Vector2 centre, Vector2 radii); // close to exact near the edge, which is what drawing needs
Shape Box(Vector2 centre, Vector2 halfSize, float cornerRadius = 0.0f);
Shape Capsule(Vector2 a, Vector2 b, float radius);
Shape TaperedCapsule(Vector2 a, Vector2 b, float radiusA, float radiusB);
Shape Polygon(std::vector<Vector2> points); // simple polygon, either winding
// A star of pointCount points, the first pointing up; sharpness in [2, pointCount]
// (2 is the thinnest).
Shape Star(Vector2 centre, float radius, int pointCount, float sharpness);
// A heart pointing down, about 2 × size wide and tall, centred on centre.
Shape Heart(Vector2 centre, float size);
// The lens between two circles of radius, their centres 2 × offset apart along x;
// tips on the y axis.
Shape Vesica(Vector2 centre, float radius, float offset);
Shape Ring(Vector2 centre, float radius, float thickness);

// Operations
Shape Union(std::vector<Shape> shapes);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape from, Shape cut);
Shape SmoothUnion(Shape a, Shape b, float k); // blends over about k
Shape Grow(Shape s, float amount);       // outward by amount; a primitive drawn smaller and grown gets round corners
Shape Outline(Shape s, float thickness); // a band of thickness centred on the edge
// The shape moved to offset, turned by degrees (counter-clockwise) and scaled about the origin.
Shape Transform(Shape s, Vector2 offset, float degrees, float scale = 1.0f);

// p turned by degrees (counter-clockwise) about centre.
Vector2 Rotate(Vector2 p, Vector2 centre, float degrees);

} // namespace voralind::Sdf
