#include "progress/FileUtils.h"

#include "platform/Core.h"
#include "platform/Storage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace voralind::FileUtils {

std::optional<std::string> ReadText(std::string_view fileName, std::string* problem)
{
    const std::optional<std::filesystem::path> path = Storage::ResolveFile(fileName);
    if (!path) {
        return std::nullopt;
    }
    return FileSystem::ReadText(*path, problem, MaxSaveFileBytes);
}

void KeepUnreadable(std::string_view fileName, std::string_view why)
{
    const std::optional<std::filesystem::path> path = Storage::ResolveFile(fileName);
    if (!path) {
        return;
    }
    const std::string stem = path->filename().string() + ".unreadable-";
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    // "<stem><time>-<n>": names sort by time, then by n within one second.
    const std::filesystem::path folder = path->parent_path();
    auto keptNames = [&] {
        std::vector<std::string> names = FileSystem::ListFiles(folder);
        for (std::string& name : FileSystem::ListFolders(folder)) {
            names.push_back(std::move(name));
        }
        std::erase_if(names, [&](const std::string& name) { return !name.starts_with(stem); });
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::string prefix = stem + stamp + "-";
    int next = 1;
    for (const std::string& name : keptNames()) {
        if (name.starts_with(prefix)) {
            next = std::max(next, std::atoi(name.c_str() + prefix.size()) + 1);
        }
    }
    char sequence[16];
    std::snprintf(sequence, sizeof sequence, "%03d", next);
    const std::filesystem::path aside = folder / (prefix + sequence);
    std::error_code error;
    std::filesystem::rename(*path, aside, error);
    if (error) {
        Log::Warning("storage", Concat("Could not read ", fileName, " (", why, "), nor keep it aside (", error.message(),
                                       "); went on with defaults"));
        return;
    }
    Log::Warning("storage", Concat("Could not read ", fileName, " (", why, "); kept it as ",
                                   aside.filename().string(), " and went on with defaults"));
    const std::vector<std::string> kept = keptNames();
    for (size_t i = 0; i + KeptUnreadableCount < kept.size(); ++i) {
        std::filesystem::remove_all(folder / kept[i], error); // the oldest beyond the kept count
    }
}

bool WriteText(std::string_view fileName, std::string_view text)
{
    const std::optional<std::filesystem::path> path = Storage::ResolveFile(fileName);
    if (!path || !Storage::EnsureDataPath()) {
        return false;
    }
    std::string error;
    if (!FileSystem::WriteTextAtomic(*path, text, &error)) {
        Log::Warning("storage", Concat("Could not save ", fileName, ": ", error));
        return false;
    }
    return true;
}

} // namespace voralind::FileUtils
