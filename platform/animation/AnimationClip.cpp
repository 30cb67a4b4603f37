/*
 * Builds animation tracks from authored keys and, at play time, writes their values into an object
 * tree. Sample first maps the caller's time into the clip, then passes that one time to
 * SampleTrack for each track in list order, so a later track on the same property overwrites an
 * earlier one. SampleTrack looks its target up by path on every call and keeps nothing between
 * calls, so one clip can drive several objects.
 */
#include "platform/animation/AnimationClip.h"

#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

#include <cmath>

namespace voralind {

// Splits each key into three curves that share its time. Keys (0, (1, 2, 3)) and (1, (4, 5, 6))
// give x from 1 to 4, y from 2 to 5 and z from 3 to 6.
AnimationTrack AnimationTrack::Vector(std::string path, AnimatedProperty property,
                                      const std::vector<std::pair<float, Vector3>>& keys)
{
    AnimationTrack track{std::move(path), property, {}};
    for (int c = 0; c < 3; ++c) {
        std::vector<std::pair<float, float>> points;
        for (const auto& [t, v] : keys) {
            points.emplace_back(t, v[c]);
        }
        track.curves.push_back(AnimationCurve::Polyline(points));
    }
    return track;
}

AnimationTrack AnimationTrack::Colors(std::string path, const std::vector<std::pair<float, voralind::Color>>& keys)
{
    AnimationTrack track{std::move(path), AnimatedProperty::Color, {}};
    for (int c = 0; c < 4; ++c) {
        std::vector<std::pair<float, float>> points;
        for (const auto& [t, v] : keys) {
            const float parts[4] = {v.r, v.g, v.b, v.a};
            points.emplace_back(t, parts[c]);
        }
        track.curves.push_back(AnimationCurve::Polyline(points));
    }
    return track;
}

AnimationTrack AnimationTrack::Float(std::string path, AnimatedProperty property,
                                     const std::vector<std::pair<float, float>>& keys)
{
    return {std::move(path), property, {AnimationCurve::Polyline(keys)}};
}

AnimationTrack AnimationTrack::Activation(std::string path, const std::vector<std::pair<float, bool>>& keys)
{
    std::vector<std::pair<float, float>> points;
    for (const auto& [t, on] : keys) {
        points.emplace_back(t, on ? 1.0f : 0.0f);
    }
    // Steps keep the value at exactly 0 or 1, so the flag flips at the key's own time. Straight
    // segments would cross SampleTrack's 0.5 threshold halfway between two keys.
    return {std::move(path), AnimatedProperty::Active, {AnimationCurve::Steps(points)}};
}

SceneObject* FindByPath(SceneObject& root, const std::string& path)
{
    if (path.empty()) {
        return &root;
    }
    Transform* t = root.GetTransform().Find(path);
    return t ? &t->GameObject() : nullptr;
}

void AnimationClip::Sample(SceneObject& root, float time) const
{
    float t = time;
    if (length > 0.0f) {
        if (loop) {
            // fmod keeps the sign of time. With a length of 2, time 5 gives 1, while -0.5 stays
            // -0.5 and is lifted to 1.5 below. A time equal to the length wraps to 0, so a looping
            // clip shows its start there, not its end.
            t = std::fmod(time, length);
            if (t < 0.0f) {
                t += length;
            }
        } else {
            t = Mathf::Clamp(time, 0.0f, length);
        }
    } else {
        // A clip without a length acts as a fixed pose: whatever the time, it is read at 0.
        t = 0.0f;
    }
    for (const AnimationTrack& track : tracks) {
        SampleTrack(track, root, t);
    }
}

void AnimationClip::SampleTrack(const AnimationTrack& track, SceneObject& root, float t)
{
    SceneObject* target = FindByPath(root, track.path);
    if (!target || track.curves.empty()) {
        return;
    }
    const size_t n = track.curves.size();
    // Takes the current value and overwrites only the components that have a curve, so a position
    // track with two curves keeps the object's z. Curves after the third are ignored.
    auto apply3 = [&](Vector3 v) {
        for (size_t c = 0; c < std::min<size_t>(n, 3); ++c) {
            v[int(c)] = track.curves[c].Evaluate(t);
        }
        return v;
    };
    Transform& transform = target->GetTransform();
    switch (track.property) {
    case AnimatedProperty::LocalPosition: transform.SetLocalPosition(apply3(transform.LocalPosition())); break;
    case AnimatedProperty::LocalScale: transform.SetLocalScale(apply3(transform.LocalScale())); break;
    case AnimatedProperty::LocalEulerAngles: {
        // Euler read-back wraps angles; start from zero for components the track leaves out.
        Vector3 e = n >= 3 ? Vector3(0.0f) : transform.LocalEulerAngles();
        transform.SetLocalEulerAngles(apply3(e));
        break;
    }
    case AnimatedProperty::Color:
    case AnimatedProperty::Alpha: {
        Graphic* graphic = target->GetComponent<Graphic>();
        // A Graphic takes precedence; the sprite is looked up only when there is none, so one
        // track never colours both.
        SpriteRenderer* sprite = graphic ? nullptr : target->GetComponent<SpriteRenderer>();
        if (!graphic && !sprite) {
            return;
        }
        Color c = graphic ? graphic->Color() : sprite->Color();
        if (track.property == AnimatedProperty::Alpha) {
            c.a = track.curves[0].Evaluate(t);
        } else {
            float* parts[4] = {&c.r, &c.g, &c.b, &c.a};
            for (size_t i = 0; i < std::min<size_t>(n, 4); ++i) {
                *parts[i] = track.curves[i].Evaluate(t);
            }
        }
        if (graphic) {
            graphic->SetColor(c);
        } else {
            sprite->SetColor(c);
        }
        break;
    }
    case AnimatedProperty::CanvasGroupAlpha:
        if (CanvasGroup* group = target->GetComponent<CanvasGroup>()) {
            group->SetAlpha(track.curves[0].Evaluate(t));
        }
        break;
    case AnimatedProperty::Active: {
        const bool on = track.curves[0].Evaluate(t) >= 0.5f;
        // Tracks are sampled repeatedly, so SetActive is called only when the flag really changes.
        if (target->ActiveSelf() != on) {
            target->SetActive(on);
        }
        break;
    }
    }
}

} // namespace voralind
