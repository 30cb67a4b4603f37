/*
 * Builds 2D shapes as functions that take a point and return its signed distance to an edge. Each
 * builder returns a closure holding its own copies of its parameters, so a shape outlives the
 * arguments it was made from. The operations take over finished shapes and wrap them in a new
 * closure, so evaluating a combined shape runs through the shapes nested in it for every point.
 */
#include "tools/pictures/Sdf.h"

#include <algorithm>
#include <cmath>

namespace voralind::Sdf {

namespace {
float Dot2(Vector2 v) { return glm::dot(v, v); }
float SignOf(float v) { return v < 0.0f ? -1.0f : (v > 0.0f ? 1.0f : 0.0f); }
} // namespace

Shape Circle(Vector2 centre, float radius)
{
    return [=](Vector2 p) { return glm::length(p - centre) - radius; };
}

Shape Ellipse(Vector2 centre, Vector2 radii)
{
    return [=](Vector2 p) {
        const Vector2 q = p - centre;
        const float k0 = glm::length(q / radii);
        const float k1 = glm::length(q / (radii * radii));
        // Scales an implicit value by its gradient: radii (2, 1) and q = (3, 0) give k0 = 1.5, k1
        // = 0.75 and a distance of 1. At the centre k1 is 0, so the shorter radius answers
        // instead.
        return k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : -std::min(radii.x, radii.y);
    };
}

Shape Box(Vector2 centre, Vector2 halfSize, float cornerRadius)
{
    return [=](Vector2 p) {
        const Vector2 q = glm::abs(p - centre) - halfSize + Vector2(cornerRadius);
        return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
    };
}

Shape Capsule(Vector2 a, Vector2 b, float radius)
{
    return [=](Vector2 p) {
        const Vector2 pa = p - a;
        const Vector2 ba = b - a;
        // The floor under the divisor turns a capsule with a == b into a disc instead of dividing
        // 0 by 0.
        const float h = std::clamp(glm::dot(pa, ba) / std::max(Dot2(ba), 1e-12f), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - radius;
    };
}

Shape TaperedCapsule(Vector2 a, Vector2 b, float radiusA, float radiusB)
{
    return [=](Vector2 p) {
        // The round cone: two discs joined by their common tangents.
        const Vector2 ba = b - a;
        const float l2 = Dot2(ba);
        const float rr = radiusA - radiusB;
        const float a2 = l2 - rr * rr;
        const float il2 = 1.0f / l2;
        const Vector2 pa = p - a;
        const float y = glm::dot(pa, ba);
        const float z = y - l2;
        // x2, y2 and z2 all carry a factor of l2², which spares square roots until a case is
        // chosen; il2 takes it out again in each return.
        const float x2 = Dot2(pa * l2 - ba * y);
        const float y2 = y * y * l2;
        const float z2 = z * z * l2;
        const float k = SignOf(rr) * rr * rr * x2;
        if (SignOf(z) * a2 * z2 > k) {
            return std::sqrt(x2 + z2) * il2 - radiusB;
        }
        if (SignOf(y) * a2 * y2 < k) {
            return std::sqrt(x2 + y2) * il2 - radiusA;
        }
        return (std::sqrt(x2 * a2 * il2) + y * rr) * il2 - radiusA;
    };
}

Shape Polygon(std::vector<Vector2> points)
{
    return [v = std::move(points)](Vector2 p) {
        const size_t n = v.size();
        float d = Dot2(p - v[0]);
        float s = 1.0f;
        for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            const Vector2 e = v[j] - v[i];
            const Vector2 w = p - v[i];
            const Vector2 b = w - e * std::clamp(glm::dot(w, e) / Dot2(e), 0.0f, 1.0f);
            d = std::min(d, Dot2(b));
            // An edge counts only if it spans p's height, its lower end included and its upper end
            // not, so a vertex level with p isn't counted twice. Each crossing on one side of p
            // flips the sign, whichever way the points wind.
            const bool c0 = p.y >= v[i].y;
            const bool c1 = p.y < v[j].y;
            const bool c2 = e.x * w.y > e.y * w.x;
            if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) {
                s = -s;
            }
        }
        return s * std::sqrt(d);
    };
}

Shape Star(Vector2 centre, float radius, int pointCount, float sharpness)
{
    const float an = Mathf::PI / float(pointCount);
    const float en = Mathf::PI / sharpness;
    const Vector2 acs(std::cos(an), std::sin(an));
    const Vector2 ecs(std::cos(en), std::sin(en));
    return [=](Vector2 point) {
        Vector2 p = point - centre;
        // Fold into one sector, measured from +y so the first point is up.
        const float bn = Mathf::Repeat(std::atan2(p.x, p.y), 2.0f * an) - an;
        // The mirror leaves one edge to measure. With five points an is 36°; straight up gives bn
        // = -36°, mirrored to +36°, which is the tip at radius * acs.
        p = glm::length(p) * Vector2(std::cos(bn), std::fabs(std::sin(bn)));
        p -= radius * acs;
        // The upper limit ends the edge where it meets the sector's axis, at the notch between two
        // points.
        p += ecs * std::clamp(-glm::dot(p, ecs), 0.0f, radius * acs.y / ecs.y);
        return glm::length(p) * SignOf(p.x);
    };
}

Shape Heart(Vector2 centre, float size)
{
    return [=](Vector2 point) {
        // The unit heart spans y 0..1.08 with its tip at the origin; centre it.
        Vector2 p = (point - centre) / (2.0f * size) + Vector2(0.0f, 0.52f);
        p.x = std::fabs(p.x);
        float d = 0.0f;
        if (p.y + p.x > 1.0f) {
            // Above the line x + y = 1 the round lobe is nearest; below it, the notch at (0, 1) or
            // the straight side along x = y.
            d = std::sqrt(Dot2(p - Vector2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f;
        } else {
            d = std::sqrt(std::min(Dot2(p - Vector2(0.0f, 1.0f)), Dot2(p - 0.5f * std::max(p.x + p.y, 0.0f)))) *
                SignOf(p.x - p.y);
        }
        return d * 2.0f * size;
    };
}

Shape Vesica(Vector2 centre, float radius, float offset)
{
    // Half the lens's height, where the circles cross: radius 5 and offset 3 give 4. The offset
    // must not exceed the radius.
    const float b = std::sqrt(radius * radius - offset * offset);
    return [=](Vector2 point) {
        const Vector2 p = glm::abs(point - centre);
        return (p.y - b) * offset > p.x * b ? glm::length(p - Vector2(0.0f, b))
                                            : glm::length(p - Vector2(-offset, 0.0f)) - radius;
    };
}

Shape Ring(Vector2 centre, float radius, float thickness)
{
    return [=](Vector2 p) { return std::fabs(glm::length(p - centre) - radius) - thickness * 0.5f; };
}

Shape Union(std::vector<Shape> shapes)
{
    return [s = std::move(shapes)](Vector2 p) {
        // Starting this far out makes an empty list a shape with no inside.
        float d = 1e9f;
        for (const Shape& shape : s) {
            d = std::min(d, shape(p));
        }
        return d;
    };
}

Shape Intersect(Shape a, Shape b)
{
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), b(p)); };
}

Shape Subtract(Shape from, Shape cut)
{
    return [a = std::move(from), b = std::move(cut)](Vector2 p) { return std::max(a(p), -b(p)); };
}

Shape SmoothUnion(Shape a, Shape b, float k)
{
    return [a = std::move(a), b = std::move(b), k](Vector2 p) {
        const float da = a(p);
        const float db = b(p);
        // h is 1 where both distances agree and 0 once they differ by k, so the blend stays local.
        // With da = db = 2 and k = 4 the result is 1. k must be above 0.
        const float h = std::max(k - std::fabs(da - db), 0.0f) / k;
        return std::min(da, db) - h * h * k * 0.25f;
    };
}

Shape Grow(Shape s, float amount)
{
    return [s = std::move(s), amount](Vector2 p) { return s(p) - amount; };
}

Shape Outline(Shape s, float thickness)
{
    return [s = std::move(s), thickness](Vector2 p) { return std::fabs(s(p)) - thickness * 0.5f; };
}

Shape Transform(Shape s, Vector2 offset, float degrees, float scale)
{
    return [s = std::move(s), offset, degrees, scale](Vector2 p) {
        // The point is moved by the inverse, since the shape itself can't be. Multiplying by scale
        // afterwards brings the distance back to canvas units.
        const Vector2 local = Rotate(p - offset, Vector2(0.0f), -degrees) / scale;
        return s(local) * scale;
    };
}

Vector2 Rotate(Vector2 p, Vector2 centre, float degrees)
{
    const float a = degrees * Mathf::Deg2Rad;
    const float c = std::cos(a);
    const float s = std::sin(a);
    const Vector2 q = p - centre;
    return centre + Vector2(c * q.x - s * q.y, s * q.x + c * q.y);
}

} // namespace voralind::Sdf
