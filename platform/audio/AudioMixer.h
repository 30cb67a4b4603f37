// AudioMixer: the voices that are sounding, mixed into interleaved stereo float frames.
// The game (main thread) starts and changes voices; the audio device's thread calls
// Mix(). Every operation takes the mixer's lock, briefly; clips stay alive while a voice
// plays them. A voice advances Frequency / SampleRate × pitch clip frames per output
// frame (linear interpolation between samples), so pitch 2 plays twice as fast and an
// octave higher.
#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace voralind {

struct VoiceDef {
    float volume = 1.0f;
    float pitch = 1.0f;   // clamped to 0..3
    bool loop = false;
    double startFrame = 0.0; // where in the clip it starts
};

class AudioMixer {
public:
    explicit AudioMixer(int sampleRate = 48000) : _sampleRate(sampleRate) {}

    int SampleRate() const;
    void SetSampleRate(int rate);

    // Voices (ids are never reused; an unknown or finished id is ignored)
    uint64_t Start(AudioClipPtr clip, const VoiceDef& def);
    void Stop(uint64_t voice);
    void SetPitch(uint64_t voice, float pitch);
    void SetVolume(uint64_t voice, float volume);
    void SetLoop(uint64_t voice, bool loop);
    void SetPaused(uint64_t voice, bool paused);
    void SetPosition(uint64_t voice, double frame);
    bool IsPlaying(uint64_t voice) const;  // started and not yet finished or stopped
    double Position(uint64_t voice) const; // clip frames played (0 for unknown voices)
    int VoiceCount() const;                // voices sounding or paused

    // Device side: adds every voice into out (frames × 2 floats), after clearing it.
    void Mix(std::span<float> out);

private:
    struct Voice {
        uint64_t id = 0;
        AudioClipPtr clip;
        double position = 0.0;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
    };
    Voice* FindLocked(uint64_t id);
    const Voice* FindLocked(uint64_t id) const;

    mutable std::mutex _mutex;
    int _sampleRate;
    std::vector<Voice> _voices;
    uint64_t _lastId = 0;
};

} // namespace voralind
