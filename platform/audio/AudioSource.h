// AudioSource: an audio channel on an object. Play() starts its clip from the start,
// cutting off what the channel was playing before (so the last requested sound is the
// one heard); with Loop set the clip repeats until stopped or replaced. PlayOneShot()
// sounds a clip over whatever plays, without cutting anything. Pitch (0..3) scales the
// playback rate of everything the channel plays, volume (0..1) its loudness; both apply
// at once to sounds already playing.
//
// A disabled source or an inactive object is silent (its sounds stop). With PlayOnAwake
// the clip starts when the source is enabled.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace voralind {

class AudioMixer;

class AudioSource : public Component {
public:
    AudioSource() = default;

    // What plays
    const AudioClipPtr& Clip() const { return _clip; }
    // Replacing the clip stops the one playing.
    void SetClip(AudioClipPtr clip);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    // Playback
    void Play();
    void Stop(); // the clip and every one-shot
    void Pause();
    void UnPause();
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
    // The clip is playing (one-shots do not count; a paused clip does not either).
    bool IsPlaying() const;
    // Seconds into the clip (0 when nothing plays).
    float Time() const;
    void SetTime(float seconds);
    // One-shots still sounding.
    int OneShotCount() const;

    // NOTE: a copy starts silent, with the same settings.
    std::unique_ptr<Component> Clone() const override;

protected:
    AudioSource(const AudioSource& other);
    void OnEnable() override;
    void OnDisable() override;

private:
    AudioMixer* Mixer() const; // null when the engine has no audio yet and none is wanted
    AudioMixer& EnsureMixer();
    void PruneOneShots() const;

    AudioClipPtr _clip;
    bool _loop = false;
    float _pitch = 1.0f;
    float _volume = 1.0f;
    bool _playOnAwake = true;
    uint64_t _voice = 0;
    bool _paused = false;
    mutable std::vector<uint64_t> _oneShots;
};

} // namespace voralind
