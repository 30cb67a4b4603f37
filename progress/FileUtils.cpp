/*
 * Resolves each save-file name through Storage before touching the file, so a name it refuses is
 * neither read nor written.
 */
#include "progress/FileUtils.h"

#include "platform/Core.h"
#include "platform/Storage.h"

namespace voralind::FileUtils {

std::optional<std::string> ReadText(std::string_view fileName)
{
    const std::optional<std::filesystem::path> path = Storage::ResolveFile(fileName);
    if (!path) {
        return std::nullopt;
    }
    return FileSystem::ReadText(*path);
}

bool WriteText(std::string_view fileName, std::string_view text)
{
    const std::optional<std::filesystem::path> path = Storage::ResolveFile(fileName);
    // The name is checked first, so a refused one stops before the data folder is prepared. This
    // branch adds no log line of its own.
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

void ReportUnreadable(std::string_view fileName, std::string_view why, std::string_view channel)
{
    Log::Warning(channel, Concat("Could not read ", fileName, ", using the defaults: ", why));
}

} // namespace voralind::FileUtils
