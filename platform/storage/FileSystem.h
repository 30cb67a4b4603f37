// FileSystem: the file and folder operations of the save folder. They block and are
// complete when they return. Writes are atomic: the text goes to a temporary file next
// to the target, is flushed to disk and renamed over the old file, so a crash or a
// failed write leaves the old file or the new one, never part of one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace voralind::FileSystem {

// Files
// Reads open only regular files, never wait on a pipe or a device, never throw, and stop
// at maxBytes. Nothing comes back when the file is missing (*error left empty) or cannot
// be read (*error says why: a folder, not a regular file, too large, a system error).
inline constexpr std::size_t DefaultReadLimitBytes = std::size_t(256) << 20;
// The whole content of a file as text.
std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* error = nullptr,
                                    std::size_t maxBytes = DefaultReadLimitBytes);
// The whole content of a file as bytes (pictures, meshes, sounds, fonts).
std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path, std::string* error = nullptr,
                                              std::size_t maxBytes = DefaultReadLimitBytes);
// Replaces (or creates) the file with text, atomically. Creates no folder. On failure
// returns false, leaves any old file as it was, removes the temporary file and puts
// the reason in *error.
bool WriteTextAtomic(const std::filesystem::path& path, std::string_view text, std::string* error = nullptr);
// The same for binary content (PNG pictures): same temporary file, flush and rename.
bool WriteBytesAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string* error = nullptr);
// The temporary file WriteTextAtomic writes before the rename ("<name>.tmp").
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);
bool Exists(const std::filesystem::path& path);
// Removes a file (or an empty folder); true if it is gone afterwards.
bool Delete(const std::filesystem::path& path);

// Folders
bool IsFolder(const std::filesystem::path& path);
// Creates the folder and its missing parents; true if it exists afterwards.
bool CreateFolder(const std::filesystem::path& path);
// Names of the sub-folders / plain files of a folder, in the order the system lists
// them; empty when the folder is missing. Symbolic links are left out, with a warning.
std::vector<std::string> ListFolders(const std::filesystem::path& path);
std::vector<std::string> ListFiles(const std::filesystem::path& path);

// Fault injection (tests)
// Makes every following WriteTextAtomic fail after failAfterBytes bytes reached the
// temporary file, as a full disk would. With crash set, the write instead stops there
// as a killed process would: no clean-up, the temporary file stays behind.
struct WriteFault {
    std::size_t failAfterBytes = 0;
    bool crash = false;
};
void SetWriteFault(std::optional<WriteFault> fault);
// Called on the writing thread around every replacement of a file: just before and just
// after an atomic write's rename, and around a Delete. Kill-injection tests end the
// process there to see what a restart finds. Null: none.
enum class ReplaceMoment { BeforeRename, AfterRename, BeforeDelete, AfterDelete };
using ReplaceHook = std::function<void(const std::filesystem::path&, ReplaceMoment)>;
void SetReplaceHook(ReplaceHook hook);

} // namespace voralind::FileSystem
