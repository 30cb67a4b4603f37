/*
 * Runs a timeline's clock and, on each step, calls the marker operations it crossed and then poses
 * the bound objects. Play, Pause and SetTime only change state and clock; Step does the work
 * through FireMarkers and Evaluate. The clock, the marker progress and the time last evaluated are
 * separate values, which lets a jump skip markers and a loop replay them. Marker callbacks may
 * change the play state, so it is checked again after they run. Steps arrive between OnEnable and
 * OnDisable, which register the director with the animation system and remove it.
 */
#include "platform/animation/PlayableDirector.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace voralind {

// An explicit duration wins, even 0. Otherwise clips ending at 3 and 4.5 with a marker at 5 give
// 5, and an empty timeline gives 0. Nothing is cached, so each call walks all clips and markers.
float TimelineAsset::Duration() const
{
    if (duration >= 0.0f) {
        return duration;
    }
    float end = 0.0f;
    for (const TimelineTrack& t : tracks) {
        for (const TimelineClip& c : t.clips) {
            end = std::max(end, c.End());
        }
    }
    for (const TimelineMarker& m : markers) {
        end = std::max(end, m.time);
    }
    return end;
}

// The play state is left alone, so a playing director carries on with the new asset from 0.
// Bindings and operations also stay, matched to the new tracks and markers by name.
void PlayableDirector::SetAsset(TimelineAssetPtr asset)
{
    _asset = std::move(asset);
    _time = 0.0;
    _markersDoneUntil = -1.0;
}

void PlayableDirector::SetBinding(const std::string& trackName, SceneObject* object)
{
    if (object) {
        _bindings[trackName] = object;
    } else {
        _bindings.erase(trackName);
    }
}

SceneObject* PlayableDirector::GetBinding(const std::string& trackName) const
{
    auto it = _bindings.find(trackName);
    return it == _bindings.end() ? nullptr : it->second.Get();
}

void PlayableDirector::BindOperation(const std::string& operation, std::function<void()> callback)
{
    _operations[operation] = std::move(callback);
}

void PlayableDirector::Play()
{
    if (!_asset) {
        Log::Warning("animation", Concat("Director on '", Name(), "' has no timeline to play"));
        return;
    }
    // Only a start from Stopped moves the marker limit. Resuming from a pause keeps it, so markers
    // that were already passed are not called again.
    if (_state == PlayState::Stopped) {
        _markersDoneUntil = _time - 1e-9; // markers at the start time fire on the first frame
    }
    _state = PlayState::Playing;
}

void PlayableDirector::Pause()
{
    if (_state == PlayState::Playing) {
        _state = PlayState::Paused;
    }
}

void PlayableDirector::Stop()
{
    // Stopped fires last, so its handlers already see the stopped state and time 0 and can call
    // Play. Stopping a director that is already stopped raises no event.
    const bool wasRunning = _state != PlayState::Stopped;
    _state = PlayState::Stopped;
    _time = 0.0;
    _markersDoneUntil = -1.0;
    if (wasRunning) {
        Stopped.Invoke();
    }
}

void PlayableDirector::SetTime(double seconds)
{
    // Moving the marker limit along skips the markers in between, and one exactly at the new time
    // too, unless the director is stopped: Play then steps the limit back just enough to include
    // it.
    _time = std::max(0.0, seconds);
    _markersDoneUntil = _time;
}

void PlayableDirector::Step(float deltaSeconds)
{
    if (_state != PlayState::Playing || !_asset) {
        return;
    }
    const double duration = _asset->Duration();
    double next = _time + double(deltaSeconds);
    if (next < duration) {
        FireMarkers(_markersDoneUntil, next);
        // Writing the new time after a callback has called Stop would undo its rewind to 0.
        if (_state != PlayState::Playing) {
            return; // a marker's operation stopped or paused us
        }
        _time = next;
        _markersDoneUntil = next;
        Evaluate(_time);
        return;
    }
    // Reached the end this frame.
    FireMarkers(_markersDoneUntil, duration);
    if (_state != PlayState::Playing) {
        return;
    }
    // An empty timeline cannot loop: it holds instead.
    const DirectorWrapMode mode = (duration <= 0.0 && _wrapMode == DirectorWrapMode::Loop) ? DirectorWrapMode::Hold : _wrapMode;
    switch (mode) {
    case DirectorWrapMode::Hold:
        // The state stays Playing, so each later step lands here again and reapplies the final
        // pose until something stops or pauses the director.
        _time = duration;
        _markersDoneUntil = duration;
        Evaluate(duration);
        break;
    case DirectorWrapMode::Loop: {
        Evaluate(duration);
        // Carries the overshoot into the new pass: with a duration of 2, going from 1.9 by 0.3
        // gives 2.2 and a rest of 0.2.
        const double rest = duration > 0.0 ? std::fmod(next - duration, duration) : 0.0;
        _time = rest;
        // Just below 0, so that a marker at time 0 fires again in the new pass.
        _markersDoneUntil = -1e-9;
        FireMarkers(_markersDoneUntil, rest);
        _markersDoneUntil = rest;
        if (_state == PlayState::Playing) {
            Evaluate(rest);
        }
        break;
    }
    case DirectorWrapMode::None:
        // The final pose has to be applied first, because Stop rewinds without applying anything.
        Evaluate(duration);
        Stop();
        break;
    }
}

// The range excludes its start and includes its end, so consecutive steps share no marker: one at
// 1.0 fires in the step from 0.5 to 1.0, not in the next.
void PlayableDirector::FireMarkers(double fromExclusive, double toInclusive)
{
    const TimelineAssetPtr keep = _asset; // an operation may replace the asset while we walk its markers
    std::vector<const TimelineMarker*> due;
    for (const TimelineMarker& m : keep->markers) {
        if (double(m.time) > fromExclusive && double(m.time) <= toInclusive + 1e-9) {
            due.push_back(&m);
        }
    }
    // A stable sort keeps markers with equal times in their authored order.
    std::stable_sort(due.begin(), due.end(), [](const auto* a, const auto* b) { return a->time < b->time; });
    for (const TimelineMarker* m : due) {
        auto it = _operations.find(m->operation);
        if (it == _operations.end() || !it->second) {
            Log::Warning("animation", Concat("Timeline marker '", m->operation, "' has no bound operation"));
            continue;
        }
        // Called through a copy, since an operation may rebind its own name and destroy the stored
        // function while it runs.
        const std::function<void()> callback = it->second;
        callback();
        if (_state != PlayState::Playing) {
            return;
        }
    }
}

void PlayableDirector::Evaluate(double time)
{
    if (time < _lastEvaluated) {
        _lastEvaluated = -1.0; // a new pass (loop or replay): every clip is ahead again
    }
    for (const TimelineTrack& track : _asset->tracks) {
        SceneObject* target = GetBinding(track.name);
        if (!target) {
            continue;
        }
        if (track.type == TimelineTrackType::Activation) {
            bool inside = false;
            for (const TimelineClip& c : track.clips) {
                // The end is excluded, so of two clips meeting at 1.0 only the second covers that
                // moment, and the object stays active across the seam.
                inside = inside || (time >= c.start && time < c.End());
            }
            // The last frame of a held timeline counts as inside its final clip.
            for (const TimelineClip& c : track.clips) {
                inside = inside || (std::fabs(time - c.End()) < 1e-9 && time >= Duration());
            }
            if (target->ActiveSelf() != inside) {
                target->SetActive(inside);
            }
            continue;
        }
        for (const TimelineClip& c : track.clips) {
            if (!c.clip) {
                continue;
            }
            // Timeline time maps to clip time: with start 2 and clipIn 0.5, time 3 samples at 1.5.
            // The other branch covers a step from 0.95 to 1.02 over a clip ending at 1.0, which
            // would otherwise stop short of its last pose.
            if (time >= c.start && time <= c.End()) {
                c.clip->Sample(*target, float(time - c.start + c.clipIn));
            } else if (time > c.End() && _lastEvaluated < c.End()) {
                // Passed the clip's end within this frame: it finishes on its last pose.
                c.clip->Sample(*target, float(c.duration + c.clipIn));
            }
        }
    }
    _lastEvaluated = time;
}

void PlayableDirector::Awake()
{
    if (_playOnAwake && _asset) {
        Play();
    }
}

void PlayableDirector::OnEnable() { AnimationSystem::Of(GetEngine()).Register(*this); }

// Stopping here raises Stopped if the director was playing or paused. Find may give null, and then
// there is nothing to unregister from.
void PlayableDirector::OnDisable()
{
    Stop();
    if (AnimationSystem* system = AnimationSystem::Find(GetEngine())) {
        system->Unregister(*this);
    }
}

} // namespace voralind
