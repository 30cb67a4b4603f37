// BackgroundMusic: the shop's background music, made by code: sixteen bars of a calm
// tune in F major pentatonic at 90 beats a minute (42.7 s), looping without a seam. A
// warm pad holds the chords, a soft bass plays root and fifth (or fourth), a marimba-like
// mallet carries the tune and, from bar 5 on, a quiet pluck breaks the chords into
// eighths; a small room reverb joins them. Mono 16-bit at 22050 Hz, which keeps the file under 2 MB and loses
// nothing a calm tune with no bright partials needs.
//
// The form (one chord a bar, all of them built from the scale's five notes):
//   bars 1-4   A   F6     Dm7     G7sus4  C6/9     the tune
//   bars 5-8   A'  F6     Am7sus4 G7sus4  C9sus4   the tune again, reaching higher; the pluck joins
//   bars 9-12  B   G7sus4 C6/9    Am7sus4 Dm7      a new figure, then the same a step lower
//   bars 13-16 A'' G7sus4 Dm7     Csus4   C6/9     the tune's rhythm, a half cadence, a pickup into bar 1
//
// Seamless by construction: every note is written around the loop (a tail that runs past
// the end continues at the start), and the filters and the reverb run over the loop
// twice, so their state at the end is their state at the start.
#pragma once

#include "tools/sounds/Synth.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace voralind::BackgroundMusic {

inline constexpr int SampleRate = 22050;
inline constexpr double BeatsPerMinute = 90.0;
inline constexpr int BeatsPerBar = 4;
inline constexpr int BarCount = 16;
// Where the game looks for it, under the asset folder.
inline constexpr std::string_view AssetPath = "Music/Background.wav";

// Frames in one beat and in the whole loop (whole numbers at this tempo and rate).
int BeatFrames();
int LoopFrames();

// The loop, at SampleRate, within [-1, 1]; the same samples on every run.
Synth::Signal Build();
// Its file as the game loads it.
std::vector<uint8_t> EncodeWav(const Synth::Signal& samples);

} // namespace voralind::BackgroundMusic
