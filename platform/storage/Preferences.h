// Preferences: the key-value store of ints and floats, kept in "preferences.json" in the
// save folder. Each key holds one value of one kind: an int asked for as a float (or the
// other way round) reads as the default, and setting one kind replaces the other.
//
// Every set writes the whole file at once (atomically): there are only a handful of keys
// and they change rarely, and a phone may kill the game without a quit callback, so a
// value set is a value kept. A failed write is logged as a warning; the value still
// holds in memory for this run.
#pragma once

#include <cstdint>
#include <string_view>

namespace voralind::Preferences {

// Values
int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
void SetInt(std::string_view key, int32_t value);
float GetFloat(std::string_view key, float defaultValue = 0.0f);
void SetFloat(std::string_view key, float value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);

// The file
// "preferences.json"; the store reads it again whenever the save folder changes.
inline constexpr std::string_view kFileName = "preferences.json";
// Forgets the values in memory and reads the file again (as a new run of the game would).
void Reload();

} // namespace voralind::Preferences
