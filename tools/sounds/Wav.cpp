/*
 * Turns float samples into a complete WAV file in memory: Quantise makes the 16-bit values, then
 * EncodePcm16Mono writes the header fields in their fixed order and the samples after them. Put16
 * and Put32 send the low byte first whatever the machine's own order, as RIFF requires.
 */
#include "tools/sounds/Wav.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace voralind::Wav {

namespace {
void PutTag(std::vector<uint8_t>& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }
void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t((v >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
} // namespace

std::vector<int16_t> Quantise(std::span<const float> samples)
{
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        const float v = std::clamp(samples[i], -1.0f, 1.0f);
        // Full scale is symmetric: 1 gives 32767 and -1 gives -32767, so -32768 does not occur.
        out[i] = int16_t(std::lround(double(v) * 32767.0));
    }
    return out;
}

std::vector<uint8_t> EncodePcm16Mono(std::span<const int16_t> samples, int sampleRate)
{
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(HeaderBytes + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out the tag and itself, 44 - 8 = 36 header bytes.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16); // format chunk size
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, uint32_t(sampleRate));
    Put32(out, uint32_t(sampleRate) * 2); // bytes per second
    Put16(out, 2);                        // bytes per frame
    Put16(out, 16);                       // bits per sample
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t v : samples) {
        // The unsigned cast keeps the two's-complement bits: -2 is written as FE FF.
        Put16(out, uint16_t(v));
    }
    return out;
}

} // namespace voralind::Wav
