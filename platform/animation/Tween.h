// Tweens: a transform's scale moved to a target over a duration, eased, advanced in the
// animation phase by game time. The start is the scale when the tween is made. A tween
// ends by itself at the target, when it is killed, or when its object is destroyed (it
// keeps running on inactive objects). A later tween of the same transform does not stop
// an earlier one; kill it first when that is wanted.
#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <functional>

namespace voralind {

class Transform;

enum class Ease : int32_t { Linear = 0, InQuad = 1, OutQuad = 2, InOutQuad = 3, OutBack = 4, OutElastic = 5 };

// Eased progress for t in 0..1.
float EaseValue(Ease ease, float t);

struct TweenHandle {
    uint64_t id = 0;
    bool IsValid() const { return id != 0; }
};

namespace Tweens {
// Scales target to endScale over durationSeconds (0: at the next animation phase).
TweenHandle ScaleTo(Transform& target, Vector3 endScale, float durationSeconds, Ease ease = Ease::OutQuad,
                    std::function<void()> onComplete = {});
bool IsActive(TweenHandle tween);
// Stops the tween where it is (with complete, jumps to the end and calls its completion first).
void Kill(TweenHandle tween, bool complete = false);
// Kills every tween of target; returns how many.
int KillAll(Transform& target);
} // namespace Tweens

} // namespace voralind
