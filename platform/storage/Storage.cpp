/*
 * Decides where the save folder is, turns relative names into paths below it, and locks it against
 * a second process. The chosen folder sits in one process-wide optional that DataPath fills on
 * first use and SetDataPath replaces; the other functions read it through DataPath. A FolderLock
 * stays on the folder that was current when it was acquired, so set the folder first.
 */
#include "platform/storage/Storage.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace voralind::Storage {
namespace {

constexpr std::string_view kChannel = "storage";

// Empty means no folder has been chosen yet.
std::optional<std::filesystem::path>& CurrentPath()
{
    static std::optional<std::filesystem::path> path;
    return path;
}

// Pins the path against later changes of the working directory. Normalising works on the text
// alone: "/a/b/../saves" becomes "/a/saves". If the working directory can't be read, the path
// comes back unchanged.
std::filesystem::path Absolute(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal();
}

} // namespace

const std::filesystem::path& DataPath()
{
    std::optional<std::filesystem::path>& path = CurrentPath();
    // The default is worked out once and kept, so later changes to the environment variables have
    // no effect.
    if (!path) {
        path = Absolute(DefaultDataPath());
    }
    return *path;
}

void SetDataPath(const std::filesystem::path& path) { CurrentPath() = Absolute(path); }

std::filesystem::path DefaultDataPath()
{
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "voralind";
    }
    // An empty HOME counts as unset.
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "voralind";
    }
    Log::Warning(kChannel, "No home folder; saving into ./voralind");
    return "voralind";
}

bool EnsureDataPath()
{
    const std::filesystem::path& path = DataPath();
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return true;
    }
    std::filesystem::create_directories(path, error);
    // Judged by the error and a fresh look at the disk, because create_directories also returns
    // false when the folder already exists.
    if (error || !std::filesystem::is_directory(path)) {
        Log::Error(kChannel, Concat("Could not create the save folder ", path.string(), ": ", error.message()));
        return false;
    }
    return true;
}

bool IsSafeFileName(std::string_view name)
{
    // The explicit length 3 keeps the NUL in the set; without it the view would end before it.
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos && name != ".";
}

std::optional<std::filesystem::path> ResolveFile(std::string_view relativeName)
{
    bool safe = !relativeName.empty() && relativeName.front() != '/';
    std::filesystem::path path = DataPath();
    // Running while start equals the size gives a trailing slash its own empty part, which is
    // refused: "PlateInfo/" has size 10, and its second pass starts at 10.
    for (size_t start = 0; safe && start <= relativeName.size();) {
        const size_t end = std::min(relativeName.find('/', start), relativeName.size());
        const std::string_view part = relativeName.substr(start, end - start);
        safe = IsSafeFileName(part);
        path /= std::filesystem::path(part);
        start = end + 1;
    }
    if (!safe) {
        Log::Error(kChannel, Concat("Refused file name outside the save folder: \"", relativeName, "\""));
        return std::nullopt;
    }
    // A link inside the save folder could lead a read or a write out of it.
    std::filesystem::path walked = DataPath();
    // Walks just the parts below the save folder, so the folder itself may be reached through a
    // link. Parts that don't exist yet pass, which lets new files be named.
    for (const std::filesystem::path& part : path.lexically_relative(DataPath())) {
        walked /= part;
        std::error_code error;
        if (std::filesystem::is_symlink(walked, error)) {
            Log::Warning(kChannel, Concat("Refused the linked entry \"", walked.string(), "\" in the save folder"));
            return std::nullopt;
        }
    }
    return path;
}

std::optional<FolderLock> FolderLock::Acquire(std::string* error)
{
    auto fail = [error](std::string why) -> std::optional<FolderLock> {
        if (error) {
            *error = std::move(why);
        }
        return std::nullopt;
    };
    if (!EnsureDataPath()) {
        return fail("the save folder " + DataPath().string() + " cannot be made");
    }
    const std::filesystem::path file = DataPath() / ".lock";
    // O_NOFOLLOW makes the open fail if ".lock" is a symbolic link; O_CLOEXEC keeps programs
    // started by exec from inheriting the descriptor and with it the lock.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return fail("cannot open " + file.string() + ": " + std::strerror(errno));
    }
    // The kernel drops the lock when the process ends, even by a crash, so a leftover ".lock" file
    // doesn't block the next start.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno.
        const int code = errno;
        ::close(fd);
        return fail(code == EWOULDBLOCK ? "another Voralind is playing with the save folder " + DataPath().string()
                                        : "cannot lock " + file.string() + ": " + std::strerror(code));
    }
    return FolderLock(fd);
}

FolderLock::~FolderLock()
{
    // A moved-from lock holds -1 and must not close the descriptor its successor now owns.
    if (_fd >= 0) {
        ::close(_fd); // releases the lock
    }
}

} // namespace voralind::Storage
