/*
 * Keeps a list of voices and adds them up into stereo output on request. Start appends a voice and
 * returns its id, the setters look the voice up by that id and change it in place, and Mix moves
 * each unpaused voice forward and then removes the ones that have run out. Since ids rather than
 * pointers are handed out, a caller may keep one after its voice has gone: the lookup then finds
 * nothing and the call has no effect.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace voralind {
namespace {
float ClampPitch(float p) { return Mathf::Clamp(p, 0.0f, 3.0f); }
} // namespace

int AudioMixer::SampleRate() const
{
    std::lock_guard lock(_mutex);
    return _sampleRate;
}

void AudioMixer::SetSampleRate(int rate)
{
    std::lock_guard lock(_mutex);
    _sampleRate = rate > 0 ? rate : 48000;
}

// Call with the mutex held and drop the pointer before releasing it: a push or erase on _voices
// can move the elements.
AudioMixer::Voice* AudioMixer::FindLocked(uint64_t id)
{
    for (Voice& v : _voices) {
        if (v.id == id) {
            return &v;
        }
    }
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::FindLocked(uint64_t id) const
{
    for (const Voice& v : _voices) {
        if (v.id == id) {
            return &v;
        }
    }
    return nullptr;
}

uint64_t AudioMixer::Start(AudioClipPtr clip, const VoiceDef& def)
{
    // Refusing an empty clip also keeps Mix from taking fmod by a zero length. Ids begin at 1, so
    // 0 can stand for no voice.
    if (!clip || clip->FrameCount() == 0) {
        return 0;
    }
    std::lock_guard lock(_mutex);
    Voice v;
    v.id = ++_lastId;
    v.clip = std::move(clip);
    v.position = std::clamp(def.startFrame, 0.0, double(v.clip->FrameCount()));
    v.volume = Mathf::Clamp01(def.volume);
    v.pitch = ClampPitch(def.pitch);
    v.loop = def.loop;
    _voices.push_back(std::move(v));
    return _lastId;
}

void AudioMixer::Stop(uint64_t voice)
{
    std::lock_guard lock(_mutex);
    std::erase_if(_voices, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::SetPitch(uint64_t voice, float pitch)
{
    std::lock_guard lock(_mutex);
    if (Voice* v = FindLocked(voice)) {
        v->pitch = ClampPitch(pitch);
    }
}

void AudioMixer::SetVolume(uint64_t voice, float volume)
{
    std::lock_guard lock(_mutex);
    if (Voice* v = FindLocked(voice)) {
        v->volume = Mathf::Clamp01(volume);
    }
}

void AudioMixer::SetLoop(uint64_t voice, bool loop)
{
    std::lock_guard lock(_mutex);
    if (Voice* v = FindLocked(voice)) {
        v->loop = loop;
    }
}

void AudioMixer::SetPaused(uint64_t voice, bool paused)
{
    std::lock_guard lock(_mutex);
    if (Voice* v = FindLocked(voice)) {
        v->paused = paused;
    }
}

void AudioMixer::SetPosition(uint64_t voice, double frame)
{
    std::lock_guard lock(_mutex);
    if (Voice* v = FindLocked(voice)) {
        v->position = std::clamp(frame, 0.0, double(v->clip->FrameCount()));
    }
}

bool AudioMixer::IsPlaying(uint64_t voice) const
{
    std::lock_guard lock(_mutex);
    const Voice* v = FindLocked(voice);
    return v && !v->paused;
}

double AudioMixer::Position(uint64_t voice) const
{
    std::lock_guard lock(_mutex);
    const Voice* v = FindLocked(voice);
    return v ? v->position : 0.0;
}

int AudioMixer::VoiceCount() const
{
    std::lock_guard lock(_mutex);
    return int(_voices.size());
}

void AudioMixer::Mix(std::span<float> out)
{
    std::fill(out.begin(), out.end(), 0.0f);
    const size_t frames = out.size() / 2;
    std::lock_guard lock(_mutex);
    for (Voice& v : _voices) {
        if (v.paused) {
            continue;
        }
        const AudioClip& clip = *v.clip;
        const int64_t length = clip.FrameCount();
        // A 44100 Hz clip on 48000 Hz output at pitch 1 moves 0.91875 frames per output frame. At
        // pitch 0 the step is 0, so the voice holds its position and does not finish.
        const double step = double(clip.Frequency()) / double(_sampleRate) * double(v.pitch);
        const bool stereo = clip.Channels() == 2;
        for (size_t f = 0; f < frames; ++f) {
            // Start and SetPosition allow a position equal to the length, so the end is checked
            // before reading: a loop wraps, a one-pass voice adds nothing more.
            if (v.position >= double(length)) {
                if (!v.loop) {
                    break;
                }
                v.position = std::fmod(v.position, double(length));
            }
            const int64_t i0 = int64_t(v.position);
            const float frac = float(v.position - double(i0));
            // The last frame blends into frame 0 when looping, which avoids a jump at the seam;
            // otherwise it is blended with itself.
            const int64_t i1 = i0 + 1 < length ? i0 + 1 : (v.loop ? 0 : i0);
            const float l = clip.Sample(i0, 0) + (clip.Sample(i1, 0) - clip.Sample(i0, 0)) * frac;
            const float r = stereo ? clip.Sample(i0, 1) + (clip.Sample(i1, 1) - clip.Sample(i0, 1)) * frac : l;
            out[2 * f] += l * v.volume;
            out[2 * f + 1] += r * v.volume;
            v.position += step;
            if (v.loop && v.position >= double(length)) {
                v.position = std::fmod(v.position, double(length)); // a loop never reads as at its end
            }
        }
    }
    // Finished one-pass voices leave; the game sees them as no longer playing.
    std::erase_if(_voices, [](const Voice& v) { return !v.loop && v.position >= double(v.clip->FrameCount()); });
    // Limited after all voices are added: two at 0.8 sum to 1.6 and come out as 1.0.
    for (float& s : out) {
        s = std::clamp(s, -1.0f, 1.0f);
    }
}

} // namespace voralind
