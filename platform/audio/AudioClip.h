// AudioClip: a sound in memory as 32-bit float samples, interleaved by channel, loaded
// from a WAV file (8, 16, 24 or 32-bit PCM, or 32-bit float; any rate; mono or stereo,
// more channels keep their first two). Clips are shared, read-only data; the mixer
// holds them while they play.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace voralind {

class AudioClip {
public:
    // Loading (null with a logged error when the data is not a usable WAV)
    static std::shared_ptr<AudioClip> LoadWav(std::span<const uint8_t> bytes, std::string name);
    static std::shared_ptr<AudioClip> LoadFromFile(const std::filesystem::path& path);
    // A clip from samples made by code (interleaved; channels 1 or 2).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int frequency, int channels,
                                                  std::vector<float> samples);

    const std::string& Name() const { return _name; }
    int Frequency() const { return _frequency; } // frames per second
    int Channels() const { return _channels; }
    int64_t FrameCount() const { return _channels > 0 ? int64_t(_samples.size()) / _channels : 0; }
    float Length() const { return _frequency > 0 ? float(double(FrameCount()) / double(_frequency)) : 0.0f; }
    std::span<const float> Samples() const { return _samples; }
    // One sample; 0 outside the clip.
    float Sample(int64_t frame, int channel) const;

private:
    AudioClip() = default;

    std::string _name;
    int _frequency = 44100;
    int _channels = 1;
    std::vector<float> _samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace voralind
