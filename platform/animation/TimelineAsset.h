// TimelineAsset: an authored sequence, read-only and shared. Tracks are bound to scene
// objects by the director that plays them (by track name):
//   Animation track   clips placed on the timeline; each plays its AnimationClip on the
//                     bound object while the time is inside it (clipIn seconds into it)
//   Activation track  the bound object is active while the time is inside one of its
//                     clips and inactive outside them
// Markers call the operation bound under their name when the time reaches them.
#pragma once

#include "platform/animation/AnimationClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace voralind {

struct TimelineClip {
    float start = 0.0f;     // seconds on the timeline
    float duration = 1.0f;  // seconds
    AnimationClipPtr clip;  // animation tracks only
    float clipIn = 0.0f;    // seconds into the clip at the start
    float End() const { return start + duration; }
};

enum class TimelineTrackType : int32_t { Animation = 0, Activation = 1 };

struct TimelineTrack {
    std::string name;
    TimelineTrackType type = TimelineTrackType::Animation;
    std::vector<TimelineClip> clips;
};

struct TimelineMarker {
    float time = 0.0f;
    std::string operation; // the name a director binds a callback to
};

struct TimelineAsset {
    std::string name;
    std::vector<TimelineTrack> tracks;
    std::vector<TimelineMarker> markers;
    float duration = -1.0f; // seconds; negative: the end of the last clip or marker

    float Duration() const;
};

using TimelineAssetPtr = std::shared_ptr<const TimelineAsset>;

} // namespace voralind
