// Storage: the persistent data folder (the save folder) and the names allowed in it.
// Every save file, preference and exported picture lives below DataPath(). Names that
// come from outside the code (asset names, relative file names) are checked here, so
// nothing is ever read or written outside that folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace voralind::Storage {

// The folder
// The save folder: the one set by SetDataPath (the game's --save-dir), else
// $XDG_DATA_HOME/voralind, else ~/.local/share/voralind.
const std::filesystem::path& DataPath();
// Overrides the save folder (made absolute). It is created by the first write, not here.
void SetDataPath(const std::filesystem::path& path);
// $XDG_DATA_HOME/voralind when that variable holds an absolute path, else
// $HOME/.local/share/voralind (a relative "voralind" when there is no home either).
std::filesystem::path DefaultDataPath();
// Creates the save folder and its parents when missing; false (with an error line) if that fails.
bool EnsureDataPath();

// Names
// True if name can be one file or folder name built from an asset name: not empty, no
// path separator ('/' or '\'), no "..", no NUL.
bool IsSafeFileName(std::string_view name);
// The path of a file below the save folder, from a relative name whose parts are joined
// by '/' ("dayInfo.json", "PlateInfo/Plate_00.json"). Refuses (with an error line, and
// returns nothing) absolute names and any part that IsSafeFileName rejects, and (with a
// warning) a path through a symbolic link inside the save folder.
std::optional<std::filesystem::path> ResolveFile(std::string_view relativeName);

// One game a save folder
// Holds the save folder for this process while it lives: a second game on the same
// folder would write over the first one's progress. Acquire makes the folder if needed
// and takes an exclusive lock on "<folder>/.lock" without waiting; nothing (with why in
// *error) when another process holds it or the folder cannot be made.
class FolderLock {
public:
    static std::optional<FolderLock> Acquire(std::string* error);
    FolderLock(FolderLock&& other) noexcept : _fd(other._fd) { other._fd = -1; }
    FolderLock& operator=(FolderLock&&) = delete;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int fd) : _fd(fd) {}
    int _fd;
};

} // namespace voralind::Storage
