/*
 * Keeps a chain of cubic Bezier segments as one flat point list in which every third point is an
 * anchor. The constructors force the list to a valid open or closed length, which the segment
 * arithmetic relies on. An edit changes points, lets neighbouring controls follow as the control
 * mode asks, then takes a fresh version number. Automatic mode derives the controls from the
 * anchors in two passes: one over the anchors, then one for the two ends of an open path.
 */
#include "platform/path/BezierPath.h"

#include <algorithm>

namespace voralind {
namespace {

// Controls of automatic anchors reach this share of the way to the neighbouring anchors.
constexpr float AutoControlLength = 0.3f;

} // namespace

uint64_t BezierPath::NextVersion()
{
    static uint64_t last = 0;
    return ++last;
}

BezierPath::BezierPath(Vector3 centre)
{
    _points = {centre + Vector3(-0.1f, 0.0f, 0.0f), centre + Vector3(-0.05f, 0.0f, 0.03f),
               centre + Vector3(0.05f, 0.0f, -0.03f), centre + Vector3(0.1f, 0.0f, 0.0f)};
}

// A count that does not fit is trimmed: 8 closed points become 6, 9 open points become 7. A closed
// list under 6 falls through to the open rule, and an open list under 4 is filled up by repeating
// its last point, or the origin if it is empty.
BezierPath::BezierPath(std::vector<Vector3> points, bool isClosed) : _points(std::move(points)), _isClosed(isClosed)
{
    // Open: 3k + 1 points, closed: 3k; at least one segment.
    if (_isClosed) {
        if (_points.size() < 6) {
            _isClosed = false;
        } else {
            _points.resize(_points.size() / 3 * 3);
        }
    }
    if (!_isClosed) {
        if (_points.size() < 4) {
            const Vector3 last = _points.empty() ? Vector3(0.0f) : _points.back();
            _points.resize(4, last);
        } else {
            _points.resize((_points.size() - 1) / 3 * 3 + 1);
        }
    }
}

BezierPath BezierPath::FromAnchors(const std::vector<Vector3>& anchors, bool isClosed)
{
    std::vector<Vector3> points;
    for (size_t i = 0; i < anchors.size(); ++i) {
        points.push_back(anchors[i]);
        // The two copies only reserve the control slots; SetControlMode below overwrites them.
        // Three open anchors give 7 points, three closed ones 9.
        if (i + 1 < anchors.size() || isClosed) {
            points.push_back(anchors[i]);
            points.push_back(anchors[i]);
        }
    }
    if (anchors.size() < 2) {
        points.resize(4, anchors.empty() ? Vector3(0.0f) : anchors[0]);
        isClosed = false;
    }
    BezierPath path(std::move(points), isClosed && anchors.size() >= 2);
    path.SetControlMode(BezierControlMode::Automatic);
    return path;
}

Vector3 BezierPath::GetPoint(int i) const
{
    if (_points.empty()) {
        return Vector3(0.0f);
    }
    return _points[size_t(std::clamp(i, 0, NumPoints() - 1))];
}

void BezierPath::SetPoint(int i, Vector3 point)
{
    if (i < 0 || i >= NumPoints()) {
        return;
    }
    _points[size_t(i)] = point;
    _version = NextVersion();
}

void BezierPath::MovePoint(int i, Vector3 point)
{
    if (i < 0 || i >= NumPoints()) {
        return;
    }
    if (_controlMode == BezierControlMode::Automatic) {
        if (!IsAnchor(i)) {
            return;
        }
        _points[size_t(i)] = point;
        AutoSetAffectedControls(i);
        _version = NextVersion();
        return;
    }
    const Vector3 delta = point - _points[size_t(i)];
    _points[size_t(i)] = point;
    if (IsAnchor(i)) {
        // The anchor carries its controls along.
        if (i + 1 < NumPoints() || _isClosed) {
            _points[size_t(LoopIndex(i + 1))] += delta;
        }
        if (i - 1 >= 0 || _isClosed) {
            _points[size_t(LoopIndex(i - 1))] += delta;
        }
    } else if (_controlMode != BezierControlMode::Free) {
        // The control across the anchor follows.
        const bool nextIsAnchor = IsAnchor(i + 1);
        // Control 2 belongs to anchor 3 and faces control 4. Control 1 belongs to anchor 0 and
        // faces -1, which exists only on a closed path, where it wraps to the last point.
        const int anchor = nextIsAnchor ? i + 1 : i - 1;
        const int opposite = nextIsAnchor ? i + 2 : i - 2;
        if ((opposite >= 0 && opposite < NumPoints() && anchor < NumPoints()) || _isClosed) {
            const Vector3 a = _points[size_t(LoopIndex(anchor))];
            Vector3& o = _points[size_t(LoopIndex(opposite))];
            const Vector3 dir = a - point;
            const float len = glm::length(dir);
            // With the anchor at 0, the moved control at x = 2 and the opposite one 1 unit away,
            // Aligned puts the latter at x = -1 and Mirrored at x = -2. A control sitting on its
            // anchor gives no direction, so the opposite one stays.
            if (len > Mathf::Epsilon) {
                const float keep = _controlMode == BezierControlMode::Mirrored ? len : glm::length(a - o);
                o = a + dir / len * keep;
            }
        }
    }
    _version = NextVersion();
}

std::array<Vector3, 4> BezierPath::GetPointsInSegment(int segment) const
{
    segment = std::clamp(segment, 0, NumSegments() - 1);
    const int i = segment * 3;
    return {_points[size_t(i)], _points[size_t(i + 1)], _points[size_t(i + 2)], _points[size_t(LoopIndex(i + 3))]};
}

void BezierPath::SetIsClosed(bool closed)
{
    if (closed == _isClosed || (closed && NumPoints() < 4)) {
        return;
    }
    if (closed) {
        // Two controls for the segment from the last anchor back to the first.
        const Vector3 last = _points.back();
        const Vector3 first = _points.front();
        // Each new control mirrors the one across its anchor, so the curve runs smoothly through
        // the join. The last anchor's control goes in first, as it follows that anchor; 4 points
        // become 6.
        _points.push_back(last * 2.0f - _points[_points.size() - 2]);
        _points.push_back(first * 2.0f - _points[1]);
    } else {
        _points.resize(_points.size() - 2);
    }
    _isClosed = closed;
    if (_controlMode == BezierControlMode::Automatic) {
        AutoSetAllControls();
    }
    _version = NextVersion();
}

void BezierPath::SetControlMode(BezierControlMode mode)
{
    _controlMode = mode;
    if (mode == BezierControlMode::Automatic) {
        AutoSetAllControls();
    }
    _version = NextVersion();
}

// A cubic segment stays inside the hull of its four points, so these bounds contain the curve but
// can be larger than it.
Bounds BezierPath::PathBounds() const
{
    Bounds b;
    if (_points.empty()) {
        return b;
    }
    Vector3 mn = _points[0];
    Vector3 mx = _points[0];
    for (const Vector3& p : _points) {
        mn = glm::min(mn, p);
        mx = glm::max(mx, p);
    }
    b.SetMinMax(mn, mx);
    return b;
}

Vector3 BezierPath::EvaluateCubic(const std::array<Vector3, 4>& p, float t)
{
    const float u = 1.0f - t;
    return u * u * u * p[0] + 3.0f * u * u * t * p[1] + 3.0f * u * t * t * p[2] + t * t * t * p[3];
}

Vector3 BezierPath::EvaluateCubicDerivative(const std::array<Vector3, 4>& p, float t)
{
    const float u = 1.0f - t;
    return 3.0f * u * u * (p[1] - p[0]) + 6.0f * u * t * (p[2] - p[1]) + 3.0f * t * t * (p[3] - p[2]);
}

// In C++ % keeps the sign of a negative index, hence the second step: with 6 points, -1 becomes 5
// and 6 becomes 0.
int BezierPath::LoopIndex(int i) const
{
    const int n = NumPoints();
    return ((i % n) + n) % n;
}

void BezierPath::AutoSetAllControls()
{
    for (int i = 0; i < NumPoints(); i += 3) {
        AutoSetAnchorControls(i);
    }
    // Must come last: with more than two anchors the end controls are measured from points 2 and
    // last - 2, which the loop has just placed.
    AutoSetStartAndEndControls();
}

void BezierPath::AutoSetAffectedControls(int anchorIndex)
{
    // The directions at both neighbouring anchors depend on this one, so they are redone too.
    for (int i = anchorIndex - 3; i <= anchorIndex + 3; i += 3) {
        if ((i >= 0 && i < NumPoints()) || _isClosed) {
            AutoSetAnchorControls(LoopIndex(i));
        }
    }
    AutoSetStartAndEndControls();
}

void BezierPath::AutoSetAnchorControls(int anchorIndex)
{
    // The controls lie on the line that halves the angle between the two neighbours,
    // each reaching towards its own neighbour.
    const Vector3 anchor = _points[size_t(anchorIndex)];
    Vector3 dir(0.0f);
    float distances[2] = {0.0f, 0.0f};
    if (anchorIndex - 3 >= 0 || _isClosed) {
        const Vector3 offset = _points[size_t(LoopIndex(anchorIndex - 3))] - anchor;
        const float len = glm::length(offset);
        if (len > Mathf::Epsilon) {
            dir += offset / len;
        }
        distances[0] = len;
    }
    if (anchorIndex + 3 < NumPoints() || _isClosed) {
        const Vector3 offset = _points[size_t(LoopIndex(anchorIndex + 3))] - anchor;
        const float len = glm::length(offset);
        if (len > Mathf::Epsilon) {
            dir -= offset / len;
        }
        // dir points towards the previous side, so the negative length sends the second control
        // forwards. Neighbours at x = -1 and x = 2 of an anchor at 0 give dir = -1 and controls at
        // -0.3 and 0.6.
        distances[1] = -len;
    }
    const float dirLen = glm::length(dir);
    // Neighbours in the same direction cancel out, as on a closed path of two anchors; dir is then
    // near zero and both controls land on the anchor.
    if (dirLen > Mathf::Epsilon) {
        dir /= dirLen;
    }
    for (int k = 0; k < 2; ++k) {
        const int control = anchorIndex + (k == 0 ? -1 : 1);
        if ((control >= 0 && control < NumPoints()) || _isClosed) {
            _points[size_t(LoopIndex(control))] = anchor + dir * distances[k] * AutoControlLength;
        }
    }
}

void BezierPath::AutoSetStartAndEndControls()
{
    if (_isClosed || NumPoints() < 4) {
        return;
    }
    const size_t last = _points.size() - 1;
    if (NumAnchorPoints() == 2) {
        // A single segment: controls a third of the way along.
        _points[1] = _points[0] + (_points[3] - _points[0]) / 3.0f;
        _points[2] = _points[3] + (_points[0] - _points[3]) / 3.0f;
        return;
    }
    _points[1] = (_points[0] + _points[2]) * 0.5f;
    _points[last - 1] = (_points[last] + _points[last - 2]) * 0.5f;
}

} // namespace voralind
