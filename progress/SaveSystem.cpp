#include "progress/SaveSystem.h"

#include "platform/storage/Preferences.h"

namespace voralind {

float SaveSystem::LoadMFloatFromPrefs(std::string_view key, float defaultValue)
{
    return Preferences::GetFloat(key, defaultValue);
}

void SaveSystem::SaveFloatToPrefs(std::string_view key, float inputFloatValue)
{
    Preferences::SetFloat(key, inputFloatValue);
}

int32_t SaveSystem::LoadIntFromPrefs(std::string_view key, int32_t defaultValue)
{
    return Preferences::GetInt(key, defaultValue);
}

void SaveSystem::SaveIntToPrefs(std::string_view key, int32_t inputIntValue)
{
    Preferences::SetInt(key, inputIntValue);
}

} // namespace voralind
