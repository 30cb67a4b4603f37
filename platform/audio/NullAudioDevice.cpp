/*
 * Turns elapsed seconds into whole stereo frames, mixes them into a scratch buffer and keeps their
 * peak, a running frame count and, while recording, the samples.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

namespace voralind {

void NullAudioDevice::Advance(float seconds)
{
    if (seconds <= 0.0f) {
        return;
    }
    _owed += double(seconds) * double(_mixer.SampleRate());
    // The fraction stays in _owed: at 48000 Hz, calls of 0.00001 s owe 0.48, 0.96, then 1.44, so
    // the third mixes one frame.
    const auto frames = int64_t(std::floor(_owed + 1e-6));
    _owed -= double(frames);
    _lastPeak = 0.0f;
    if (frames <= 0) {
        return;
    }
    _scratch.resize(size_t(frames) * 2);
    _mixer.Mix(_scratch);
    for (float s : _scratch) {
        _lastPeak = std::max(_lastPeak, std::fabs(s));
    }
    _framesMixed += frames;
    if (_recording) {
        _recorded.insert(_recorded.end(), _scratch.begin(), _scratch.end());
    }
}

void NullAudioDevice::StartRecording()
{
    _recorded.clear();
    _recording = true;
}

std::vector<float> NullAudioDevice::StopRecording()
{
    _recording = false;
    return std::move(_recorded);
}

} // namespace voralind
