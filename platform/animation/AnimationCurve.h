// AnimationCurve: a value over time from authored keys, each with a time, a value and
// the slopes going in and out (cubic Hermite between keys, like the editors that author
// them). Before the first and after the last key the curve holds, repeats or ping-pongs.
// An infinite slope makes a step (the value holds until the next key).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

namespace voralind {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;  // slope arriving at the key (value per second)
    float outTangent = 0.0f; // slope leaving the key
};

enum class CurveWrapMode : int32_t { Clamp = 0, Loop = 1, PingPong = 2 };

class AnimationCurve {
public:
    static constexpr float Stepped = std::numeric_limits<float>::infinity();

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Authoring helpers
    // A straight line between two keys.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat slopes at both ends (eases in and out).
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // Through the points: straight segments, or smooth (slopes from the neighbours).
    static AnimationCurve Polyline(const std::vector<std::pair<float, float>>& points);
    static AnimationCurve Smooth(const std::vector<std::pair<float, float>>& points);
    // Holds each point's value until the next point.
    static AnimationCurve Steps(const std::vector<std::pair<float, float>>& points);

    // The value at time; 0 for a curve without keys.
    float Evaluate(float time) const;

    // Keys, kept sorted by time (a key at an existing time replaces it)
    const std::vector<Keyframe>& Keys() const { return _keys; }
    int Length() const { return int(_keys.size()); }
    void AddKey(Keyframe key);
    float StartTime() const { return _keys.empty() ? 0.0f : _keys.front().time; }
    float EndTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }

    CurveWrapMode PreWrapMode() const { return _preWrap; }
    void SetPreWrapMode(CurveWrapMode mode) { _preWrap = mode; }
    CurveWrapMode PostWrapMode() const { return _postWrap; }
    void SetPostWrapMode(CurveWrapMode mode) { _postWrap = mode; }

private:
    float Wrap(float time) const;

    std::vector<Keyframe> _keys;
    CurveWrapMode _preWrap = CurveWrapMode::Clamp;
    CurveWrapMode _postWrap = CurveWrapMode::Clamp;
};

} // namespace voralind
