// Audio devices: where the mixer's output goes. The SDL device plays it on the sound
// card from SDL's audio thread; the null device (headless host, tests, machines without
// sound) plays nothing but still mixes, frame by frame with the game's clock, so
// playback positions advance and sounds end exactly as they would be heard.
#pragma once

#include "platform/audio/AudioMixer.h"

#include <memory>
#include <vector>

namespace voralind {

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    virtual bool IsSilent() const = 0;
    // Called once per game frame with the frame's real (unscaled) seconds.
    virtual void Advance(float seconds) = 0;
};

class NullAudioDevice final : public IAudioDevice {
public:
    explicit NullAudioDevice(AudioMixer& mixer) : _mixer(mixer) {}
    bool IsSilent() const override { return true; }
    void Advance(float seconds) override;
    // The largest absolute sample of the last frame's mix (what would have been heard).
    float LastPeak() const { return _lastPeak; }
    int64_t FramesMixed() const { return _framesMixed; }

    // Recording what would have been heard (interleaved stereo at the mixer's rate), for
    // checking levels and writing it out to listen to.
    void StartRecording();
    // Stops and hands over what was recorded since StartRecording().
    std::vector<float> StopRecording();
    bool IsRecording() const { return _recording; }

private:
    AudioMixer& _mixer;
    double _owed = 0.0; // output frames due but not yet mixed (fractions carry over)
    std::vector<float> _scratch;
    float _lastPeak = 0.0f;
    int64_t _framesMixed = 0;
    bool _recording = false;
    std::vector<float> _recorded;
};

// Opens SDL's default playback device; null (with a logged warning) when there is none.
std::unique_ptr<IAudioDevice> OpenSdlAudioDevice(AudioMixer& mixer);

} // namespace voralind
