// Storage: the persistent data folder (the save folder) and the names allowed in it.
// Every save file, preference and exported picture lives below DataPath(). Names that
// come from outside the code (asset names, relative file names) are checked here, so
// nothing is ever read or written outside that folder.
#pragma once

#include <filesystem>
#include <optional>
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

} // namespace voralind::Storage
