// SoundBank: the game's fourteen sounds, made by code, one per sound identifier and in
// the identifiers' order. Each sound has its own fixed seed, so it comes out the same
// whether built alone or with the others. One-shots start and end at silence; loops
// (GonchKrug, Brush1, Cutting, Furnace) join their end to their start without a seam.
#pragma once

#include "tools/sounds/Synth.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voralind::SoundBank {

inline constexpr std::array<std::string_view, 14> Names{"Sold",    "Click1",    "Click2",    "Brush1",      "Brush2",
                                                        "Ceramic", "Positive1", "Positive2", "ClayFalling", "Cutting",
                                                        "Furnace", "GonchKrug", "Stars",     "Destroy"};

struct Sound {
    std::string name;
    bool isLoop = false;
    Synth::Signal samples; // mono, Synth::SampleRate, within [-1, 1]
};

bool IsLoop(std::string_view name);
// The sound of that name; nothing for a name that is not a sound identifier.
std::optional<Sound> Build(std::string_view name);
// Every sound, in Names order.
std::vector<Sound> BuildAll();
// The sound's file as the game loads it ("Sounds/" + name + ".wav").
std::vector<uint8_t> EncodeWav(const Sound& sound);

} // namespace voralind::SoundBank
