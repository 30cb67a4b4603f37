// AnimationClip: tracks that move properties of an object and its children over a
// length of time. A track names its target by a path of child names from the animated
// object ("" for the object itself, "Panel/Title" for a grandchild) and a property:
//   LocalPosition, LocalScale, LocalEulerAngles  x, y, z curves (on interface elements
//                                               the position's x, y is the anchored position)
//   Color            r, g, b, a of the Graphic (image, text) or else the SpriteRenderer
//   Alpha            a of the same
//   CanvasGroupAlpha the CanvasGroup's alpha
//   Active           the object's active flag (on where the curve is 0.5 or more)
// A track with fewer curves than its property has leaves the rest unchanged. Targets
// that are missing are skipped. Clips are shared, read-only data.
#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace voralind {

class SceneObject;

enum class AnimatedProperty : int32_t {
    LocalPosition = 0,
    LocalScale = 1,
    LocalEulerAngles = 2,
    Color = 3,
    Alpha = 4,
    CanvasGroupAlpha = 5,
    Active = 6,
};

struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<AnimationCurve> curves; // one per component, in x y z / r g b a order

    // Authoring helpers: straight segments between the keys given as (time, value).
    static AnimationTrack Vector(std::string path, AnimatedProperty property,
                                 const std::vector<std::pair<float, Vector3>>& keys);
    static AnimationTrack Colors(std::string path, const std::vector<std::pair<float, voralind::Color>>& keys);
    static AnimationTrack Float(std::string path, AnimatedProperty property,
                                const std::vector<std::pair<float, float>>& keys);
    static AnimationTrack Activation(std::string path, const std::vector<std::pair<float, bool>>& keys);
};

struct AnimationClip {
    std::string name;
    float length = 1.0f; // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    // Applies the clip at time (seconds from its start; wrapped when looping, else
    // clamped to the length) to root and its children.
    void Sample(SceneObject& root, float time) const;
    // Applies one track at time (no wrapping).
    static void SampleTrack(const AnimationTrack& track, SceneObject& root, float time);
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

// The object at a path of child names below root ("" is root); null when missing.
SceneObject* FindByPath(SceneObject& root, const std::string& path);

} // namespace voralind
