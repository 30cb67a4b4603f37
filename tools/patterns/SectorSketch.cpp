#include "tools/patterns/SectorSketch.h"

#include <algorithm>
#include <cmath>

namespace voralind {
namespace {

constexpr float Pi = 3.14159265358979f;

Vector2 Rotate(Vector2 v, float degrees)
{
    const float a = degrees * Pi / 180.0f;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

// The curve's derivative by t; closed curves wrap, open ones are one-sided at their ends.
Vector2 Derivative(const SketchCurve& curve, float t)
{
    constexpr float dt = 1e-4f;
    if (curve.closed) {
        auto wrap = [](float x) { return x - std::floor(x); };
        return (curve.at(wrap(t + dt)) - curve.at(wrap(t - dt))) / (2.0f * dt);
    }
    const float a = std::max(0.0f, t - dt);
    const float b = std::min(1.0f, t + dt);
    return (curve.at(b) - curve.at(a)) / (b - a);
}

// (x, z) of a polar position in a sector `sector` radians wide, centred on +z.
Vector2 PolarAt(float sector, Polar p)
{
    const float angle = Pi * 0.5f + p.turn * sector;
    return {p.radius * std::cos(angle), p.radius * std::sin(angle)};
}

} // namespace

SectorSketch::SectorSketch(int symmetryCount) : _symmetryCount(std::max(1, symmetryCount)) {}

float SectorSketch::SectorRadians() const { return 2.0f * Pi / float(_symmetryCount); }

Vector2 SectorSketch::At(Polar p) const { return PolarAt(SectorRadians(), p); }

Vector2 SectorSketch::Outward(Polar p) const
{
    const float angle = Pi * 0.5f + p.turn * SectorRadians();
    return {std::cos(angle), std::sin(angle)};
}

SketchCurve SectorSketch::Arc(float radius, float fromTurn, float toTurn) const
{
    Overlap(fromTurn, toTurn);
    // Curves outlive the sketch that made them (designs are copied): they keep values, never `this`.
    const float sector = SectorRadians();
    return {[=](float t) { return PolarAt(sector, {fromTurn + (toTurn - fromTurn) * t, radius}); }, false};
}

void SectorSketch::Overlap(float& fromTurn, float& toTurn)
{
    // A curve across the whole sector reaches a little into both neighbours: the finished
    // line stops a frame's step short of its end, and the copies must still join up.
    if (fromTurn <= -0.5f && toTurn >= 0.5f) {
        fromTurn -= RingOverlap;
        toTurn += RingOverlap;
    }
}

SketchCurve SectorSketch::Spoke(float turn, float fromRadius, float toRadius, float bow) const
{
    const Vector2 out = Outward({turn, 1.0f});
    const Vector2 side(-out.y, out.x);
    const float sector = SectorRadians();
    return {[=](float t) {
                return PolarAt(sector, {turn, fromRadius + (toRadius - fromRadius) * t}) + side * (bow * std::sin(Pi * t));
            },
            false};
}

SketchCurve SectorSketch::Wave(float radius, float amplitude, float fromTurn, float toTurn, float waves) const
{
    Overlap(fromTurn, toTurn);
    const float sector = SectorRadians();
    return {[=](float t) {
                // In phase with the turn, so the copies of a whole-sector wave meet smoothly.
                const float turn = fromTurn + (toTurn - fromTurn) * t;
                return PolarAt(sector, {turn, radius + amplitude * std::sin(2.0f * Pi * waves * (turn + 0.5f))});
            },
            false};
}

SketchCurve SectorSketch::Through(std::vector<Polar> points) const
{
    std::vector<Vector2> p;
    for (Polar q : points) {
        p.push_back(At(q));
    }
    return {[p](float t) {
                const int n = int(p.size());
                if (n < 2) {
                    return n == 1 ? p[0] : Vector2(0.0f);
                }
                const float u = std::clamp(t, 0.0f, 1.0f) * float(n - 1);
                const int i = std::min(int(u), n - 2);
                const float s = u - float(i);
                const Vector2 p0 = p[size_t(std::max(i - 1, 0))];
                const Vector2 p1 = p[size_t(i)];
                const Vector2 p2 = p[size_t(i + 1)];
                const Vector2 p3 = p[size_t(std::min(i + 2, n - 1))];
                const float s2 = s * s;
                const float s3 = s2 * s;
                return 0.5f * ((2.0f * p1) + (p2 - p0) * s + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s2 +
                               (3.0f * p1 - p0 - 3.0f * p2 + p3) * s3);
            },
            false};
}

SketchCurve SectorSketch::Circle(Polar centre, float radius) const
{
    const Vector2 c = At(centre);
    return {[c, radius](float t) { return c + radius * Vector2(std::cos(2.0f * Pi * t), std::sin(2.0f * Pi * t)); },
            true};
}

SketchCurve SectorSketch::Petal(Polar centre, float length, float width, float tiltDegrees) const
{
    const Vector2 c = At(centre);
    const Vector2 out = Rotate(Outward(centre), tiltDegrees);
    const Vector2 side(-out.y, out.x);
    return {[=](float t) {
                const float s = 2.0f * Pi * t;
                // Pointed ends, just rounded enough that the line's ribbon has a direction there.
                const float v = std::sin(s) * (0.85f * std::fabs(std::sin(s)) + 0.15f);
                return c + out * (0.5f * length * std::cos(s)) + side * (0.5f * width * v);
            },
            true};
}

SketchCurve SectorSketch::Drop(Polar centre, float length, float width, float tiltDegrees) const
{
    const Vector2 c = At(centre);
    const Vector2 out = Rotate(Outward(centre), tiltDegrees);
    const Vector2 side(-out.y, out.x);
    return {[=](float t) {
                const float s = 2.0f * Pi * t;
                // sin s · sin(s / 2) peaks near 0.77; the point (s = 0) lies outwards.
                const float v = std::sin(s) * (0.85f * std::sin(0.5f * s) + 0.15f) / 0.8f;
                return c + out * (0.5f * length * std::cos(s)) + side * (0.5f * width * v);
            },
            true};
}

void SectorSketch::Line(std::string name, SketchCurve curve, std::string instrument, int color)
{
    _patterns.push_back({std::move(name), std::move(curve), std::move(instrument), color, SketchKind::Line});
}

void SectorSketch::Outline(std::string name, SketchCurve curve, std::string instrument, int color)
{
    curve.closed = true;
    _patterns.push_back({std::move(name), std::move(curve), std::move(instrument), color, SketchKind::Outline});
}

void SectorSketch::Stamp(std::string name, Polar spot, std::string instrument, int color)
{
    // The spot is the middle of a small ring; only its centre counts.
    _patterns.push_back({std::move(name), Circle(spot, 0.02f), std::move(instrument), color, SketchKind::Stamp});
}

float SectorSketch::Length(const SketchCurve& curve)
{
    constexpr int Samples = 512;
    float length = 0.0f;
    Vector2 previous = curve.at(0.0f);
    for (int i = 1; i <= Samples; ++i) {
        const Vector2 p = curve.at(float(i) / float(Samples));
        length += glm::length(p - previous);
        previous = p;
    }
    return length;
}

float SectorSketch::Turning(const SketchCurve& curve)
{
    constexpr int Samples = 512;
    float turning = 0.0f;
    Vector2 previous = curve.at(1.0f / float(Samples)) - curve.at(0.0f);
    for (int i = 2; i <= Samples; ++i) {
        const Vector2 step = curve.at(float(i) / float(Samples)) - curve.at(float(i - 1) / float(Samples));
        const float cross = previous.x * step.y - previous.y * step.x;
        turning += std::fabs(std::atan2(cross, glm::dot(previous, step)));
        previous = step;
    }
    return turning;
}

std::vector<Vector3> SectorSketch::ControlPoints(const SketchCurve& curve)
{
    // Evenly spaced anchors, and no cubic turning by more than a right angle (a circle
    // keeps its four).
    const int minimum = curve.closed ? 4 : 2;
    const int byLength = int(std::lround(Length(curve) / AnchorSpacing));
    const int byTurning = int(std::ceil(Turning(curve) / (Pi / 2.0f) - 1e-3f));
    const int segments = std::max({minimum, byLength, byTurning});
    const float h = 1.0f / float(segments);
    auto lift = [](Vector2 p) { return Vector3(p.x, AuthoredHeight, p.y); };
    std::vector<Vector3> points;
    for (int i = 0; i < segments; ++i) {
        // Hermite to Bezier: the controls sit a third of the step along the tangents.
        const float t0 = float(i) * h;
        const float t1 = float(i + 1) * h;
        const Vector2 p0 = curve.at(t0);
        const Vector2 p1 = curve.at(curve.closed && i + 1 == segments ? 0.0f : t1);
        points.push_back(lift(p0));
        points.push_back(lift(p0 + Derivative(curve, t0) * (h / 3.0f)));
        points.push_back(lift(p1 - Derivative(curve, curve.closed && i + 1 == segments ? 0.0f : t1) * (h / 3.0f)));
    }
    if (!curve.closed) {
        points.push_back(lift(curve.at(1.0f)));
    }
    return points;
}

} // namespace voralind
