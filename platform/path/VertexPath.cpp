/*
 * Converts a Bezier path into vertices at equal distances along the curve and answers queries on
 * them. The constructor samples the curve finely to measure arc length, then walks those samples
 * to find the segment and t for each vertex distance. Points, tangents and normals are stored in
 * local space; the world-space getters apply the owner's transform at the time of the call, so
 * moving the object needs no rebuild.
 */
#include "platform/path/VertexPath.h"

#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace voralind {
namespace {

struct Sample {
    int segment;
    float t;
    float distance; // from the start of the path
};

// Fine samples of the curve with their arc lengths, enough that the chords between them
// are a small fraction of the vertex spacing.
std::vector<Sample> SampleCurve(const BezierPath& path, float spacing)
{
    std::vector<Sample> samples;
    samples.push_back({0, 0.0f, 0.0f});
    float distance = 0.0f;
    for (int s = 0; s < path.NumSegments(); ++s) {
        const auto p = path.GetPointsInSegment(s);
        const float polygon = glm::length(p[1] - p[0]) + glm::length(p[2] - p[1]) + glm::length(p[3] - p[2]);
        // The control polygon is at least as long as the curve, so steps are about an eighth of
        // the spacing or shorter unless the upper limit applies. A polygon of 0.2 at spacing 0.005
        // takes about 320 steps.
        const int steps = std::clamp(int(std::ceil(polygon / (spacing * 0.125f))), 16, 4096);
        Vector3 previous = p[0];
        for (int k = 1; k <= steps; ++k) {
            const float t = float(k) / float(steps);
            const Vector3 q = BezierPath::EvaluateCubic(p, t);
            distance += glm::length(q - previous);
            previous = q;
            samples.push_back({s, t, distance});
        }
    }
    return samples;
}

Vector3 TangentAt(const std::array<Vector3, 4>& p, float t)
{
    Vector3 d = BezierPath::EvaluateCubicDerivative(p, t);
    if (glm::dot(d, d) < 1e-12f) {
        // A control on its anchor: look a little way along instead.
        const float a = std::clamp(t - 0.01f, 0.0f, 1.0f);
        const float b = std::clamp(t + 0.01f, 0.0f, 1.0f);
        d = BezierPath::EvaluateCubic(p, b) - BezierPath::EvaluateCubic(p, a);
    }
    const float len = glm::length(d);
    return len > 1e-9f ? d / len : Vector3(1.0f, 0.0f, 0.0f);
}

// The cross product with the y axis gives a horizontal normal: a tangent along +z yields +x.
Vector3 NormalFor(Vector3 tangent, Vector3 previousNormal)
{
    Vector3 n = glm::cross(Vector3(0.0f, 1.0f, 0.0f), tangent);
    const float len = glm::length(n);
    if (len < 1e-6f) {
        // Running straight up or down: keep the last direction across.
        return previousNormal;
    }
    return n / len;
}

// Projects p onto the line and clamps to the ends; a segment of almost no length counts as the
// point a.
Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p)
{
    const Vector3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 < 1e-18f) {
        return a;
    }
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

} // namespace

VertexPath::VertexPath(const BezierPath& path, float spacing, SceneObject* owner)
    : _owner(owner), _isClosed(path.IsClosed())
{
    spacing = std::max(spacing, 1e-5f);
    const std::vector<Sample> samples = SampleCurve(path, spacing);
    _length = samples.back().distance;

    // Evenly spaced distances: an open path keeps both ends; a closed one stops a step
    // short of its start, which the last vertex joins.
    const int intervals = std::max(_isClosed ? 3 : 1, int(std::lround(_length / spacing)));
    const int count = _isClosed ? intervals : intervals + 1;
    // The spacing is adjusted so that whole steps fill the length: 0.0123 at 0.005 rounds to 2
    // intervals of 0.00615, giving 3 vertices on an open path. A closed path has at least 3
    // intervals.
    _step = _length / float(intervals);

    // Vertex distances only grow, so this index moves forwards through the samples once for all
    // vertices.
    size_t at = 0;
    Vector3 normal(1.0f, 0.0f, 0.0f);
    for (int i = 0; i < count; ++i) {
        const float d = float(i) * _step;
        while (at + 2 < samples.size() && samples[at + 1].distance < d) {
            ++at;
        }
        const Sample& a = samples[at];
        const Sample& b = samples[std::min(at + 1, samples.size() - 1)];
        int segment = b.segment;
        float t;
        if (b.distance - a.distance > 1e-12f) {
            const float f = std::clamp((d - a.distance) / (b.distance - a.distance), 0.0f, 1.0f);
            // A segment's t = 0 has no sample of its own; it is the previous segment's last one,
            // with t = 1. Across that join the interpolation must therefore start from 0.
            const float ta = a.segment == b.segment ? a.t : 0.0f;
            t = ta + (b.t - ta) * f;
        } else {
            t = b.t;
        }
        // Pins the final vertex to the last anchor, whatever rounding did to its distance.
        if (i == count - 1 && !_isClosed) {
            segment = path.NumSegments() - 1;
            t = 1.0f;
        }
        const auto p = path.GetPointsInSegment(segment);
        const Vector3 tangent = TangentAt(p, t);
        normal = NormalFor(tangent, normal);
        _localPoints.push_back(BezierPath::EvaluateCubic(p, t));
        _localTangents.push_back(tangent);
        _localNormals.push_back(normal);
        _times.push_back(_length > 0.0f ? d / _length : 0.0f);
    }

    Vector3 mn = _localPoints[0];
    Vector3 mx = _localPoints[0];
    for (const Vector3& v : _localPoints) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    _bounds.SetMinMax(mn, mx);
}

// Without an owner the matrix is the identity, so world queries return local coordinates.
Matrix4x4 VertexPath::LocalToWorld() const
{
    if (SceneObject* o = _owner.Get()) {
        return o->GetTransform().LocalToWorldMatrix();
    }
    return Matrix4x4(1.0f);
}

Vector3 VertexPath::GetPoint(int i) const
{
    i = std::clamp(i, 0, NumPoints() - 1);
    return Vector3(LocalToWorld() * Vector4(_localPoints[size_t(i)], 1.0f));
}

Vector3 VertexPath::GetTangent(int i) const
{
    i = std::clamp(i, 0, NumPoints() - 1);
    // A w of 0 leaves out the translation. Scale can change the length, hence the renormalising; a
    // direction scaled to zero falls back to the local one.
    const Vector3 v = Vector3(LocalToWorld() * Vector4(_localTangents[size_t(i)], 0.0f));
    const float len = glm::length(v);
    return len > 0.0f ? v / len : _localTangents[size_t(i)];
}

Vector3 VertexPath::GetNormal(int i) const
{
    i = std::clamp(i, 0, NumPoints() - 1);
    const Vector3 v = Vector3(LocalToWorld() * Vector4(_localNormals[size_t(i)], 0.0f));
    const float len = glm::length(v);
    return len > 0.0f ? v / len : _localNormals[size_t(i)];
}

float VertexPath::GetTime(int i) const { return _times[size_t(std::clamp(i, 0, NumPoints() - 1))]; }

Vector3 VertexPath::LocalPointAtDistance(float distance) const
{
    if (_length <= 0.0f || _step <= 0.0f) {
        return _localPoints[0];
    }
    // Wraps into one length, also for negative input: with a length of 10, 12 becomes 2 and -3
    // becomes 7. Exactly 10 wraps to 0 and is turned back into 10 below.
    const float wrapped = distance - std::floor(distance / _length) * _length;
    // The end itself is the end, not the start again (an open path would jump back).
    distance = wrapped == 0.0f && distance > 0.0f ? _length : wrapped;
    const float f = distance / _step;
    int i = int(f);
    const float frac = f - float(i);
    const int n = NumPoints();
    if (_isClosed) {
        // At the full length the index equals n, which is the first vertex again.
        i %= n;
        return glm::mix(_localPoints[size_t(i)], _localPoints[size_t((i + 1) % n)], frac);
    }
    if (i >= n - 1) {
        return _localPoints.back();
    }
    return glm::mix(_localPoints[size_t(i)], _localPoints[size_t(i + 1)], frac);
}

Vector3 VertexPath::GetPointAtDistance(float distance) const
{
    return Vector3(LocalToWorld() * Vector4(LocalPointAtDistance(distance), 1.0f));
}

Vector3 VertexPath::GetClosestPointOnPath(Vector3 worldPoint) const
{
    const Matrix4x4 toWorld = LocalToWorld();
    // The search runs in local space, which saves transforming each vertex; only the result goes
    // back to world space.
    const Vector3 local = Vector3(glm::inverse(toWorld) * Vector4(worldPoint, 1.0f));
    const int n = NumPoints();
    // A closed path has one more segment, from the last vertex to the first, reached through the %
    // n below.
    const int segments = _isClosed ? n : n - 1;
    Vector3 best = _localPoints[0];
    float bestDistance2 = glm::dot(best - local, best - local);
    for (int i = 0; i < segments; ++i) {
        const Vector3 c = ClosestOnSegment(_localPoints[size_t(i)], _localPoints[size_t((i + 1) % n)], local);
        const float d2 = glm::dot(c - local, c - local);
        if (d2 < bestDistance2) {
            bestDistance2 = d2;
            best = c;
        }
    }
    return Vector3(toWorld * Vector4(best, 1.0f));
}

} // namespace voralind
