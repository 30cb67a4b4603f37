/*
 * Builds curves from keys and reads values from them with cubic Hermite segments. The builders
 * work out slopes and then go through the vector constructor and AddKey, which keeps the keys
 * sorted with no two at the same time. Evaluate relies on that order: it folds the time into the
 * key range with Wrap, finds the two keys around it by binary search and blends their values and
 * slopes.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace voralind {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys)
{
    for (const Keyframe& k : keys) {
        AddKey(k);
    }
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    return Polyline({{timeStart, valueStart}, {timeEnd, valueEnd}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    return AnimationCurve{{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value)
{
    return AnimationCurve{{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::Polyline(const std::vector<std::pair<float, float>>& points)
{
    std::vector<Keyframe> keys;
    for (const auto& [t, v] : points) {
        keys.push_back({t, v, 0.0f, 0.0f});
    }
    std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const float dt = keys[i + 1].time - keys[i].time;
        // One slope serves both ends of the segment, which makes the Hermite blend a straight
        // line: (0, 0) and (2, 4) give 2 out of the first key and 2 into the second. Equal times
        // get slope 0 instead of a division by zero.
        const float slope = dt > 0.0f ? (keys[i + 1].value - keys[i].value) / dt : 0.0f;
        keys[i].outTangent = slope;
        keys[i + 1].inTangent = slope;
    }
    return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::Smooth(const std::vector<std::pair<float, float>>& points)
{
    std::vector<Keyframe> keys;
    for (const auto& [t, v] : points) {
        keys.push_back({t, v, 0.0f, 0.0f});
    }
    std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    for (size_t i = 0; i < keys.size(); ++i) {
        // Interior keys take the slope between their neighbours; the ends stay flat.
        if (i > 0 && i + 1 < keys.size()) {
            // Points (0, 0), (1, 3), (2, 4) give the middle key a slope of (4 - 0) / 2 = 2 on both
            // sides, so the curve passes through it without a corner.
            const float dt = keys[i + 1].time - keys[i - 1].time;
            const float slope = dt > 0.0f ? (keys[i + 1].value - keys[i - 1].value) / dt : 0.0f;
            keys[i].inTangent = slope;
            keys[i].outTangent = slope;
        }
    }
    return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::Steps(const std::vector<std::pair<float, float>>& points)
{
    std::vector<Keyframe> keys;
    for (const auto& [t, v] : points) {
        keys.push_back({t, v, Stepped, Stepped});
    }
    return AnimationCurve(std::move(keys));
}

// Finds the first key that is not earlier and inserts before it, which keeps the order.
// Replacement needs exactly equal times; keys that differ by a rounding error both stay.
void AnimationCurve::AddKey(Keyframe key)
{
    auto it = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != _keys.end() && it->time == key.time) {
        *it = key;
    } else {
        _keys.insert(it, key);
    }
}

float AnimationCurve::Wrap(float time) const
{
    const float start = StartTime();
    const float end = EndTime();
    const float length = end - start;
    if (length <= 0.0f) {
        return start;
    }
    // Inside the range the time passes through unchanged, so the wrap modes matter only outside
    // it. A looping curve read exactly at its end therefore gives the last key's value, not the
    // first's.
    const CurveWrapMode mode = time < start ? _preWrap : (time > end ? _postWrap : CurveWrapMode::Clamp);
    switch (mode) {
    case CurveWrapMode::Clamp: return std::clamp(time, start, end);
    case CurveWrapMode::Loop: {
        const float r = std::fmod(time - start, length);
        return start + (r < 0.0f ? r + length : r);
    }
    case CurveWrapMode::PingPong: {
        float r = std::fmod(time - start, 2.0f * length);
        if (r < 0.0f) {
            r += 2.0f * length;
        }
        // The second half of the double period runs backwards. With keys from 0 to 2, time 3 gives
        // 4 - 3 = 1, and time 5 folds to 1 on the way forward again.
        return start + (r <= length ? r : 2.0f * length - r);
    }
    }
    return std::clamp(time, start, end);
}

float AnimationCurve::Evaluate(float time) const
{
    if (_keys.empty()) {
        return 0.0f;
    }
    if (_keys.size() == 1) {
        return _keys.front().value;
    }
    const float t = Wrap(time);
    // Finds the first key strictly later than t, so at a key's own time that key is already the
    // left one. This makes a step change exactly at its key.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    if (next == _keys.begin()) {
        return _keys.front().value;
    }
    if (next == _keys.end()) {
        return _keys.back().value;
    }
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    const float dt = k1.time - k0.time;
    if (dt <= 0.0f) {
        return k1.value;
    }
    // Has to come before the blend: an infinite slope times a zero weight would give NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) {
        return k0.value;
    }
    const float s = (t - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Slopes are per second while s runs from 0 to 1, so they are scaled by the segment's
    // duration. With flat slopes from 0 to 10, s = 0.25 gives 0.15625 * 10 = 1.5625.
    const float m0 = k0.outTangent * dt;
    const float m1 = k1.inTangent * dt;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * k0.value + (s3 - 2.0f * s2 + s) * m0 + (-2.0f * s3 + 3.0f * s2) * k1.value +
           (s3 - s2) * m1;
}

} // namespace voralind
