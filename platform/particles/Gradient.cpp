/*
 * Evaluates a gradient by blending its colour keys and alpha keys separately, each list with its
 * own times, at a time clamped to 0..1.
 */
#include "platform/particles/Gradient.h"

#include <algorithm>

namespace voralind {
namespace {

template <typename Key, typename Value, typename Get>
Value Blend(const std::vector<Key>& keys, float t, Value fallback, Get get)
{
    if (keys.empty()) {
        return fallback;
    }
    // Keys may come in any order. The stable sort keeps the order of keys with equal times, which
    // make a hard step: the first value holds at that very time, the last just after it.
    std::vector<Key> sorted = keys;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    if (t <= sorted.front().time) {
        return get(sorted.front());
    }
    for (size_t i = 1; i < sorted.size(); ++i) {
        if (t <= sorted[i].time) {
            const float span = sorted[i].time - sorted[i - 1].time;
            // With keys at 0.2 and 0.6, t = 0.3 gives f = 0.1 / 0.4 = 0.25.
            const float f = span > 0.0f ? (t - sorted[i - 1].time) / span : 1.0f;
            return get(sorted[i - 1]) + (get(sorted[i]) - get(sorted[i - 1])) * f;
        }
    }
    return get(sorted.back());
}

} // namespace

Gradient Gradient::Between(Color from, Color to)
{
    return {{{0.0f, from}, {1.0f, to}}, {{0.0f, from.a}, {1.0f, to.a}}};
}

Color Gradient::Evaluate(float t) const
{
    t = Mathf::Clamp01(t);
    const Vector3 rgb = Blend(colorKeys, t, Vector3(1.0f),
                              [](const GradientColorKey& k) { return Vector3(k.color.r, k.color.g, k.color.b); });
    const float a = Blend(alphaKeys, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb.x, rgb.y, rgb.z, a};
}

} // namespace voralind
