// PlayableDirector: plays a TimelineAsset on scene objects. Tracks are bound to objects
// by name, markers to operations by name. While playing, each frame (animation phase)
// the time advances, every marker passed since the last frame calls its operation in
// time order, and the tracks are applied at the new time. At the end the wrap mode
// decides: None stops (time back to 0, Stopped fires), Hold keeps the last frame playing,
// Loop starts again (markers fire again each pass).
//
// Stop() halts at once and rewinds without applying anything; the objects keep what
// the tracks last gave them. Deactivating the director's object stops it.
#pragma once

#include "platform/animation/TimelineAsset.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace voralind {

enum class DirectorWrapMode : int32_t { Hold = 0, Loop = 1, None = 2 };
enum class PlayState : int32_t { Stopped = 0, Playing = 1, Paused = 2 };

class PlayableDirector : public Component {
public:
    PlayableDirector() = default;

    // What plays
    const TimelineAssetPtr& Asset() const { return _asset; }
    void SetAsset(TimelineAssetPtr asset);
    // Binds the track of that name to an object (null unbinds).
    void SetBinding(const std::string& trackName, SceneObject* object);
    SceneObject* GetBinding(const std::string& trackName) const;
    // Binds a marker operation name to a callback.
    void BindOperation(const std::string& operation, std::function<void()> callback);

    // Playback
    void Play();   // from the current time (0 when stopped); resumes when paused
    void Pause();
    void Stop();
    PlayState State() const { return _state; }
    bool IsPlaying() const { return _state == PlayState::Playing; }
    double Time() const { return _time; }
    // Jumps without calling markers; applied at the next frame while playing.
    void SetTime(double seconds);
    double Duration() const { return _asset ? _asset->Duration() : 0.0; }
    DirectorWrapMode WrapMode() const { return _wrapMode; }
    void SetWrapMode(DirectorWrapMode mode) { _wrapMode = mode; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    Event<> Stopped; // after a stop, by Stop() or by reaching the end with wrap mode None

    // Advances by deltaSeconds (the animation phase calls this every frame).
    void Step(float deltaSeconds);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Evaluate(double time);
    void FireMarkers(double fromExclusive, double toInclusive);

    TimelineAssetPtr _asset;
    std::map<std::string, Ref<SceneObject>> _bindings;
    std::map<std::string, std::function<void()>> _operations;
    PlayState _state = PlayState::Stopped;
    double _time = 0.0;
    double _markersDoneUntil = -1.0; // markers at or before this time have fired this pass
    double _lastEvaluated = -1.0;    // the time the tracks were last applied at
    DirectorWrapMode _wrapMode = DirectorWrapMode::None;
    bool _playOnAwake = false;
};

} // namespace voralind
