/*
 * Turns WAV bytes or samples made in code into clips that the mixer reads frame by frame.
 * LoadFromFile reads the file and hands its bytes to LoadWav, which walks the chunks, checks the
 * format and converts the samples to floats. FromSamples skips the parsing and takes floats as
 * they are. Failures are logged and come back as null, so a clip that is returned has its format
 * set and holds whole frames only.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/Log.h"
#include "platform/storage/FileSystem.h"

#include <cstring>

namespace voralind {
namespace {

uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t Read32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatFloat = 3;
constexpr uint16_t FormatExtensible = 0xFFFE;

} // namespace

// Frame 3, channel 1 of a stereo clip is index 3 * 2 + 1 = 7. Out-of-range reads give silence
// instead of touching memory outside the vector.
float AudioClip::Sample(int64_t frame, int channel) const
{
    if (frame < 0 || frame >= FrameCount() || channel < 0 || channel >= _channels) {
        return 0.0f;
    }
    return _samples[size_t(frame) * size_t(_channels) + size_t(channel)];
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int frequency, int channels,
                                                  std::vector<float> samples)
{
    if (frequency <= 0 || channels < 1 || channels > 2) {
        Log::Error("audio", Concat("Clip '", name, "' needs a positive rate and 1 or 2 channels"));
        return nullptr;
    }
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->_name = std::move(name);
    clip->_frequency = frequency;
    clip->_channels = channels;
    // Drops a trailing partial frame so that the length is a whole number of frames: 5 stereo
    // samples become 4. The check above has already ruled out zero channels, which would break the
    // modulo.
    samples.resize(samples.size() - samples.size() % size_t(channels));
    clip->_samples = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::filesystem::path& path)
{
    std::string why;
    const std::optional<std::vector<uint8_t>> bytes = FileSystem::ReadBytes(path, &why);
    if (!bytes) {
        Log::Error("audio", Concat("Sound not found: ", path.string(), why.empty() ? "" : " (", why, why.empty() ? "" : ")"));
        return nullptr;
    }
    return LoadWav(*bytes, path.stem().string());
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(std::span<const uint8_t> bytes, std::string name)
{
    auto fail = [&](const char* why) -> std::shared_ptr<AudioClip> {
        Log::Error("audio", Concat("Not a usable WAV file: ", name, " (", why, ")"));
        return nullptr;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return fail("no RIFF/WAVE header");
    }
    uint16_t format = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t bits = 0;
    uint16_t blockAlign = 0;
    bool haveFormat = false;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    // Needs a full 8-byte chunk header, which also keeps the subtraction for available from
    // wrapping. The walk ends at the data chunk, so a format chunk is found only if it comes
    // before it.
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        const uint32_t size = Read32(chunk + 4);
        const size_t available = bytes.size() - (pos + 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || available < 16) {
                return fail("short format chunk");
            }
            format = Read16(chunk + 8);
            channels = Read16(chunk + 10);
            rate = Read32(chunk + 12);
            blockAlign = Read16(chunk + 20);
            bits = Read16(chunk + 22);
            if (format == FormatExtensible && size >= 40 && available >= 40) {
                format = Read16(chunk + 32); // the sub-format's first two bytes name the coding
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = size;
            if (dataSize > available) {
                Log::Warning("audio", Concat("WAV file ", name, " is cut short; playing the part that is there"));
                dataSize = available;
            }
            break;
        }
        // A 5-byte chunk moves pos by 8 + 5 + 1 = 14.
        pos += 8 + size_t(size) + (size & 1u); // chunks are padded to even sizes
    }
    if (!haveFormat) {
        return fail("no format chunk");
    }
    if (!data) {
        return fail("no data chunk");
    }
    if (channels < 1 || rate == 0) {
        return fail("no channels or no rate");
    }
    const bool isFloat = format == FormatFloat;
    if (!(format == FormatPcm || isFloat) || (isFloat && bits != 32) ||
        (!isFloat && bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        return fail("unsupported coding");
    }
    const size_t bytesPerSample = bits / 8;
    // A block size larger than the samples need is honoured, so padding in a frame is skipped; a
    // smaller one, such as 0, is replaced by the computed size. For 16-bit stereo that is 4 bytes,
    // so 10 data bytes give 2 frames and the last 2 bytes are dropped.
    const size_t frameBytes = blockAlign >= bytesPerSample * channels ? blockAlign : bytesPerSample * channels;
    const size_t frames = dataSize / frameBytes;
    const int kept = channels >= 2 ? 2 : 1;

    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->_name = std::move(name);
    clip->_frequency = int(rate);
    clip->_channels = kept;
    clip->_samples.resize(frames * size_t(kept));
    for (size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < kept; ++c) {
            const uint8_t* s = data + f * frameBytes + size_t(c) * bytesPerSample;
            float v = 0.0f;
            if (isFloat) {
                std::memcpy(&v, s, 4);
            } else if (bits == 8) {
                v = (float(s[0]) - 128.0f) / 128.0f; // 8-bit WAV is unsigned
            } else if (bits == 16) {
                v = float(int16_t(Read16(s))) / 32768.0f;
            } else if (bits == 24) {
                // Puts the three bytes at the top of the word so that the shift back down extends
                // the sign: 00 00 80 becomes -8388608, which scales to -1.0.
                const int32_t x = int32_t((uint32_t(s[0]) << 8) | (uint32_t(s[1]) << 16) | (uint32_t(s[2]) << 24)) >> 8;
                v = float(x) / 8388608.0f;
            } else {
                v = float(double(int32_t(Read32(s))) / 2147483648.0);
            }
            clip->_samples[f * size_t(kept) + size_t(c)] = v;
        }
    }
    return clip;
}

} // namespace voralind
