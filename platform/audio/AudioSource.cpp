/*
 * Drives one main voice and a list of one-shot voices in the engine's mixer, holding them by id.
 * Settings are stored here as well as pushed to the mixer, so they last from one Play to the next.
 * Enabling the source and starting sounds go through EnsureMixer, which creates the audio system
 * when there is none, while the other calls use Mixer and cope with a null result. A _voice of 0
 * means the channel has no main voice.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"

#include <algorithm>

namespace voralind {

// _voice, _paused and _oneShots are left at their defaults: a copy holding the same ids would stop
// or change the original's sounds.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), _clip(other._clip), _loop(other._loop), _pitch(other._pitch), _volume(other._volume),
      _playOnAwake(other._playOnAwake)
{
}

std::unique_ptr<Component> AudioSource::Clone() const { return std::unique_ptr<Component>(new AudioSource(*this)); }

AudioMixer* AudioSource::Mixer() const
{
    AudioSystem* system = AudioSystem::Find(GetEngine());
    return system ? &system->Mixer() : nullptr;
}

AudioMixer& AudioSource::EnsureMixer() { return AudioSystem::Of(GetEngine()).Mixer(); }

void AudioSource::SetClip(AudioClipPtr clip)
{
    // Setting the same clip again leaves it playing.
    if (clip == _clip) {
        return;
    }
    if (AudioMixer* mixer = Mixer(); mixer && _voice) {
        mixer->Stop(_voice);
    }
    _voice = 0;
    _paused = false;
    _clip = std::move(clip);
}

void AudioSource::SetLoop(bool loop)
{
    _loop = loop;
    if (AudioMixer* mixer = Mixer(); mixer && _voice) {
        mixer->SetLoop(_voice, loop);
    }
}

void AudioSource::SetPitch(float pitch)
{
    _pitch = Mathf::Clamp(pitch, 0.0f, 3.0f);
    if (AudioMixer* mixer = Mixer()) {
        mixer->SetPitch(_voice, _pitch);
        for (uint64_t v : _oneShots) {
            mixer->SetPitch(v, _pitch);
        }
    }
}

void AudioSource::SetVolume(float volume)
{
    _volume = Mathf::Clamp01(volume);
    if (AudioMixer* mixer = Mixer()) {
        mixer->SetVolume(_voice, _volume);
    }
}

void AudioSource::Play()
{
    if (!IsActiveAndEnabled()) {
        return; // an inactive channel is silent
    }
    AudioMixer& mixer = EnsureMixer();
    if (_voice) {
        mixer.Stop(_voice); // the channel plays one clip: the new request cuts the old
    }
    _paused = false;
    // Stays 0 when there is no clip or Start refuses an empty one.
    _voice = _clip ? mixer.Start(_clip, {.volume = _volume, .pitch = _pitch, .loop = _loop}) : 0;
}

void AudioSource::Stop()
{
    if (AudioMixer* mixer = Mixer()) {
        mixer->Stop(_voice);
        for (uint64_t v : _oneShots) {
            mixer->Stop(v);
        }
    }
    _voice = 0;
    _paused = false;
    _oneShots.clear();
}

void AudioSource::Pause()
{
    if (AudioMixer* mixer = Mixer(); mixer && _voice) {
        mixer->SetPaused(_voice, true);
        _paused = true;
    }
}

void AudioSource::UnPause()
{
    if (AudioMixer* mixer = Mixer(); mixer && _voice) {
        mixer->SetPaused(_voice, false);
        _paused = false;
    }
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale)
{
    if (!clip || !IsActiveAndEnabled()) {
        return;
    }
    // Finished ids are dropped here so that the list does not grow with every shot.
    PruneOneShots();
    // With _volume 0.5 and volumeScale 0.5 the shot starts at 0.25.
    const uint64_t voice = EnsureMixer().Start(std::move(clip), {.volume = _volume * Mathf::Clamp01(volumeScale),
                                                                 .pitch = _pitch,
                                                                 .loop = false});
    if (voice) {
        _oneShots.push_back(voice);
    }
}

bool AudioSource::IsPlaying() const
{
    const AudioMixer* mixer = Mixer();
    return mixer && _voice && !_paused && mixer->IsPlaying(_voice);
}

float AudioSource::Time() const
{
    const AudioMixer* mixer = Mixer();
    if (!mixer || !_voice || !_clip || _clip->Frequency() <= 0) {
        return 0.0f;
    }
    // A finished voice is unknown to the mixer, whose Position then gives 0, so the time falls
    // back to 0.
    return float(mixer->Position(_voice) / double(_clip->Frequency()));
}

void AudioSource::SetTime(float seconds)
{
    if (AudioMixer* mixer = Mixer(); mixer && _voice && _clip) {
        // 2 seconds into a 44100 Hz clip is frame 88200; times past the end are clamped by the
        // mixer to the clip's length.
        mixer->SetPosition(_voice, double(std::max(seconds, 0.0f)) * double(_clip->Frequency()));
    }
}

void AudioSource::PruneOneShots() const
{
    const AudioMixer* mixer = Mixer();
    // Without a mixer no shot can be sounding, so the list is emptied.
    std::erase_if(_oneShots, [mixer](uint64_t v) { return !mixer || !mixer->IsPlaying(v); });
}

int AudioSource::OneShotCount() const
{
    PruneOneShots();
    return int(_oneShots.size());
}

void AudioSource::OnEnable()
{
    EnsureMixer(); // opens the device now rather than at the first sound
    if (_playOnAwake && _clip) {
        Play();
    }
}

void AudioSource::OnDisable() { Stop(); }

} // namespace voralind
