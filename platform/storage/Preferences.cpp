/*
 * Keeps integer and float preferences by key in memory, backed by one JSON file in the save
 * folder. Access to the values goes through Values(), which loads the file on first use, after
 * Reload, and whenever the save folder has changed. A set, or a delete that removed something,
 * changes the memory copy and then rewrites the whole file before returning. The copy is shared
 * without a lock, so calls from different threads must not overlap.
 */
#include "platform/storage/Preferences.h"

#include "platform/core/Log.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Json.h"
#include "platform/storage/Storage.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace voralind::Preferences {
namespace {

constexpr std::string_view kChannel = "storage";

// The two key strings are the file format: after renaming one, old files would load with that map
// empty.
struct PreferenceFile {
    std::map<std::string, int32_t> ints;
    std::map<std::string, float> floats;

    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"ints", &PreferenceFile::ints}, Json::Field{"floats", &PreferenceFile::floats}};
    }
};

struct Store {
    // Empty compares unequal to every path, which forces the next access to load.
    std::optional<std::filesystem::path> loadedFrom; // the save folder the values came from
    PreferenceFile values;
};

Store& TheStore()
{
    static Store store;
    return store;
}

PreferenceFile& Values()
{
    Store& store = TheStore();
    const std::filesystem::path& folder = Storage::DataPath();
    if (store.loadedFrom == folder) {
        return store.values;
    }
    // Set before reading, so a missing or unreadable file is tried once and not again on each
    // access.
    store.loadedFrom = folder;
    store.values = {};
    const std::filesystem::path path = folder / kFileName;
    if (std::optional<std::string> text = FileSystem::ReadText(path)) {
        std::string error;
        if (!Json::FromText(*text, store.values, &error)) {
            // A failed read can leave ints filled and floats not, so the partial result is
            // dropped.
            store.values = {};
            Log::Warning(kChannel, Concat("Could not read ", kFileName, " (", error, "); starting with no preferences"));
        }
    }
    return store.values;
}

void Save()
{
    // WriteTextAtomic creates no folder, so this has to come first.
    if (!Storage::EnsureDataPath()) {
        return;
    }
    std::string error;
    // After a failed write the new value stays in memory, and the next successful save includes
    // it.
    if (!FileSystem::WriteTextAtomic(Storage::DataPath() / kFileName, Json::ToText(Values()), &error)) {
        Log::Warning(kChannel, Concat("Could not save ", kFileName, ": ", error));
    }
}

} // namespace

int32_t GetInt(std::string_view key, int32_t defaultValue)
{
    const PreferenceFile& values = Values();
    const auto found = values.ints.find(std::string(key));
    return found == values.ints.end() ? defaultValue : found->second;
}

void SetInt(std::string_view key, int32_t value)
{
    PreferenceFile& values = Values();
    // Erasing from the other map gives a key one type at a time: after SetInt, GetFloat on that
    // key returns its default.
    values.floats.erase(std::string(key));
    values.ints[std::string(key)] = value;
    Save();
}

float GetFloat(std::string_view key, float defaultValue)
{
    const PreferenceFile& values = Values();
    const auto found = values.floats.find(std::string(key));
    return found == values.floats.end() ? defaultValue : found->second;
}

void SetFloat(std::string_view key, float value)
{
    if (!std::isfinite(value)) {
        // JSON cannot hold it; keeping the old value loses less than storing a wrong one.
        Log::Warning(kChannel, Concat("Preference \"", key, "\" not set: ", value, " is not a finite number"));
        return;
    }
    PreferenceFile& values = Values();
    values.ints.erase(std::string(key));
    values.floats[std::string(key)] = value;
    Save();
}

bool HasKey(std::string_view key)
{
    const PreferenceFile& values = Values();
    return values.ints.contains(std::string(key)) || values.floats.contains(std::string(key));
}

void DeleteKey(std::string_view key)
{
    PreferenceFile& values = Values();
    // The + runs both erases; || would skip the second once the first had removed something.
    const bool had = values.ints.erase(std::string(key)) + values.floats.erase(std::string(key)) > 0;
    if (had) {
        Save();
    }
}

void Reload() { TheStore().loadedFrom.reset(); }

} // namespace voralind::Preferences
