// The game's sound identifiers, stored as numbers. Their names are also the clip files'
// names ("Sounds/GonchKrug.wav") and what authored controls pass as text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace voralind {

enum class EnumSounds : int32_t {
    Sold = 0,
    Click1 = 1,
    Click2 = 2,
    Brush1 = 3,
    Brush2 = 4,
    Ceramic = 5,
    Positive1 = 6,
    Positive2 = 7,
    ClayFalling = 8,
    Cutting = 9,
    Furnace = 10,
    GonchKrug = 11, // the potter's wheel, looping while molding runs
    Stars = 12,
    Destroy = 13,
};

inline constexpr std::array<std::string_view, 14> EnumSoundsNames{
    "Sold",      "Click1",    "Click2",      "Brush1",  "Brush2",  "Ceramic", "Positive1",
    "Positive2", "ClayFalling", "Cutting", "Furnace", "GonchKrug", "Stars",  "Destroy"};

// The member's name; the number for a value outside the list.
inline std::string EnumName(EnumSounds sound)
{
    const auto i = size_t(int32_t(sound));
    return i < EnumSoundsNames.size() ? std::string(EnumSoundsNames[i]) : std::to_string(int32_t(sound));
}

// The member named exactly so (case-sensitive), or nothing.
inline std::optional<EnumSounds> ParseEnumSounds(std::string_view name)
{
    for (size_t i = 0; i < EnumSoundsNames.size(); ++i) {
        if (EnumSoundsNames[i] == name) {
            return EnumSounds(int32_t(i));
        }
    }
    return std::nullopt;
}

} // namespace voralind
