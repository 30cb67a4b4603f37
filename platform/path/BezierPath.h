// BezierPath: a chain of cubic Bezier segments given by its control polygon, in the
// local space of the object that holds it. Anchors sit at indices 0, 3, 6, ...; the two
// points after an anchor are the controls of the segment it starts:
//
//   open:   A0 c c A1 c c A2        (3 × segments + 1 points)
//   closed: A0 c c A1 c c A2 c c    (3 × segments points; the last segment ends at A0)
//
// Every change bumps Version(), so derived vertex paths know to rebuild.
#pragma once

#include "platform/core/Math.h"

#include <array>
#include <cstdint>
#include <vector>

namespace voralind {

// How the controls next to an anchor follow when a point is moved with MovePoint.
enum class BezierControlMode : int32_t {
    Aligned = 0,   // the opposite control keeps its length and turns to stay in line
    Mirrored = 1,  // the opposite control mirrors the moved one
    Free = 2,      // controls move alone
    Automatic = 3, // controls are placed from the anchors; only anchors move
};

class BezierPath {
public:
    // The default path: one open segment along x through centre, 0.2 units long.
    explicit BezierPath(Vector3 centre = Vector3(0.0f));
    // A path over an authored control polygon. A point count that fits neither form is
    // cut down to the nearest one that does (at least one segment).
    BezierPath(std::vector<Vector3> points, bool isClosed);
    // A path through anchors with automatically placed controls (at least two anchors).
    static BezierPath FromAnchors(const std::vector<Vector3>& anchors, bool isClosed);

    // Control polygon
    int NumPoints() const { return int(_points.size()); }
    int NumAnchorPoints() const { return _isClosed ? NumPoints() / 3 : (NumPoints() + 2) / 3; }
    int NumSegments() const { return NumPoints() / 3; }
    // Point i (clamped to the polygon).
    Vector3 GetPoint(int i) const;
    const std::vector<Vector3>& Points() const { return _points; }
    // Writes point i as given, whatever the control mode; out-of-range indices are ignored.
    void SetPoint(int i, Vector3 point);
    // Moves point i under the control mode (in Automatic mode only anchors move).
    void MovePoint(int i, Vector3 point);
    static bool IsAnchor(int i) { return i % 3 == 0; }
    // The four points of a segment: anchor, control, control, next anchor.
    std::array<Vector3, 4> GetPointsInSegment(int segment) const;

    // Shape
    bool IsClosed() const { return _isClosed; }
    // Closing adds the two controls of the closing segment; opening removes them.
    void SetIsClosed(bool closed);
    BezierControlMode ControlMode() const { return _controlMode; }
    // Switching to Automatic places every control at once.
    void SetControlMode(BezierControlMode mode);
    // Bounds of every point of the control polygon (anchors and controls).
    voralind::Bounds PathBounds() const;

    // Changes with every edit; never the same for two different polygons (copies share it).
    uint64_t Version() const { return _version; }

    // Curve evaluation on one segment, t in 0..1.
    static Vector3 EvaluateCubic(const std::array<Vector3, 4>& p, float t);
    static Vector3 EvaluateCubicDerivative(const std::array<Vector3, 4>& p, float t);

private:
    int LoopIndex(int i) const;
    void AutoSetAllControls();
    void AutoSetAffectedControls(int anchorIndex);
    void AutoSetAnchorControls(int anchorIndex);
    void AutoSetStartAndEndControls();

    std::vector<Vector3> _points;
    bool _isClosed = false;
    BezierControlMode _controlMode = BezierControlMode::Free;
    uint64_t _version = NextVersion();

    static uint64_t NextVersion();
};

} // namespace voralind
