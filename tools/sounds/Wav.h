// Wav: sounds as WAV files the way the game ships them: 16-bit PCM, mono, 44.1 kHz,
// the canonical 44-byte header and nothing else.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace voralind::Wav {

inline constexpr size_t HeaderBytes = 44;

// Samples in [-1, 1] to 16-bit values: clamped, scaled by 32767 and rounded.
std::vector<int16_t> Quantise(std::span<const float> samples);
// The WAV file of 16-bit mono samples at sampleRate frames per second.
std::vector<uint8_t> EncodePcm16Mono(std::span<const int16_t> samples, int sampleRate);

} // namespace voralind::Wav
