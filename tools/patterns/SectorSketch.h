// SectorSketch: the compact description of one pattern template: its lines, fillable
// outlines and stamp spots drawn in the plate's one symmetry sector, which the game turns
// into every other sector. Positions are polar: `turn` runs across the sector (−0.5 at
// one edge, 0 on its middle line, the +z axis, 0.5 at the other edge), `radius` in
// world units from the plate's centre (the plate's face ends near 0.43), so one sketch
// reads the same at any symmetry count.
//
//   SectorSketch s(6);
//   s.Line("Band", s.Arc(0.39f, -0.5f, 0.5f), "Brush_round", 1);
//   s.Outline("Petal", s.Petal({0.0f, 0.22f}, 0.11f, 0.06f), "Brush_round", 0);
//   s.Stamp("Flower", {0.5f, 0.3f}, "Stamp_round", 2);
//
// Every curve becomes Bezier control points (ControlPoints) authored above the plate, at
// the height the stages drape them down from.
#pragma once

#include "platform/Core.h"

#include <functional>
#include <string>
#include <vector>

namespace voralind {

struct Polar {
    float turn = 0.0f;   // across the sector, −0.5 .. 0.5
    float radius = 0.0f; // from the plate's centre, world units
};

// A plane curve over the plate, t in 0..1, giving (x, z); closed curves end where they begin.
struct SketchCurve {
    std::function<Vector2(float)> at;
    bool closed = false;
};

enum class SketchKind { Line, Outline, Stamp };

struct SketchPattern {
    std::string name;
    SketchCurve curve;
    std::string instrument; // an instrument asset's name
    int color = 0;          // palette index 0..2
    SketchKind kind = SketchKind::Line;
};

class SectorSketch {
public:
    // Authored height of every point; the stages drape the points down onto the plate.
    static constexpr float AuthoredHeight = 0.3f;
    // About this far apart along a curve lie its anchors (each one a marker to pass).
    static constexpr float AnchorSpacing = 0.07f;

    explicit SectorSketch(int symmetryCount);

    // Curves
    Vector2 At(Polar p) const; // (x, z) of a polar position
    SketchCurve Arc(float radius, float fromTurn, float toTurn) const;
    // A radial line, bowed sideways by `bow` (world units) at its middle.
    SketchCurve Spoke(float turn, float fromRadius, float toRadius, float bow = 0.0f) const;
    // Arcs and waves across the whole sector (−0.5 .. 0.5) reach RingOverlap further, so
    // their copies close into one ring.
    static constexpr float RingOverlap = 0.02f;
    // An arc whose radius swings by ±amplitude, `waves` times per sector, in phase with the turn.
    SketchCurve Wave(float radius, float amplitude, float fromTurn, float toTurn, float waves) const;
    // A smooth open curve through the points (centripetal in spirit: uniform Catmull-Rom).
    SketchCurve Through(std::vector<Polar> points) const;
    SketchCurve Circle(Polar centre, float radius) const;
    // An almond, its long axis pointing away from the centre, turned by tiltDegrees.
    SketchCurve Petal(Polar centre, float length, float width, float tiltDegrees = 0.0f) const;
    // A teardrop, round end towards the plate's centre, point outwards, turned by tiltDegrees.
    SketchCurve Drop(Polar centre, float length, float width, float tiltDegrees = 0.0f) const;

    // Patterns, in tracing order
    void Line(std::string name, SketchCurve curve, std::string instrument, int color = 0);
    void Outline(std::string name, SketchCurve curve, std::string instrument, int color);
    void Stamp(std::string name, Polar spot, std::string instrument, int color);

    int SymmetryCount() const { return _symmetryCount; }
    const std::vector<SketchPattern>& Patterns() const { return _patterns; }

    // The Bezier control polygon of a curve in the pattern object's space: 3k + 1 points
    // open, 3k closed, anchors about AnchorSpacing apart (at least 2 segments open, 4 closed,
    // and one per right angle the curve turns).
    static std::vector<Vector3> ControlPoints(const SketchCurve& curve);
    static float Length(const SketchCurve& curve);
    static float Turning(const SketchCurve& curve); // total turning of the tangent, radians

private:
    float SectorRadians() const;
    static void Overlap(float& fromTurn, float& toTurn);
    // The outward direction at a polar position, and the sideways one (towards +turn).
    Vector2 Outward(Polar p) const;

    int _symmetryCount;
    std::vector<SketchPattern> _patterns;
};

} // namespace voralind
