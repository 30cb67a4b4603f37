// SaveSystem: the plate texture store's static helpers. So far: the thin accessors of the
// key-value preferences ("money", "firstLaunch", "notificationIndexKey"), which keep
// their values across runs of the game (platform/storage/Preferences.h).
#pragma once

#include <cstdint>
#include <string_view>

namespace voralind {

class SaveSystem {
public:
    // Preferences
    static float LoadMFloatFromPrefs(std::string_view key, float defaultValue);
    static void SaveFloatToPrefs(std::string_view key, float inputFloatValue);
    static int32_t LoadIntFromPrefs(std::string_view key, int32_t defaultValue);
    static void SaveIntToPrefs(std::string_view key, int32_t inputIntValue);
};

} // namespace voralind
