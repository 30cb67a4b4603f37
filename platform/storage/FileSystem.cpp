/*
 * Whole files are read under a size limit and replaced atomically with POSIX calls, beside helpers
 * that check, delete and list. A write goes to a neighbouring temporary file, is flushed and
 * closed, and is then renamed over the target, so the old content stays whole until the rename.
 * Failures come back as return values, with a reason for reads and writes when the caller passes a
 * string for it. A write fault and a replace hook, both process-wide, can make writes fail or
 * observe each replacement.
 */
#include "platform/storage/FileSystem.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace voralind::FileSystem {
namespace {

// Both globals are unguarded and are read on whichever thread writes, including FileBatch workers,
// so change them only while no batch is running. The hook is called on that same thread.
std::optional<WriteFault> g_writeFault;
ReplaceHook g_replaceHook;

void NotifyReplace(const std::filesystem::path& path, ReplaceMoment moment)
{
    if (g_replaceHook) {
        g_replaceHook(path, moment);
    }
}

std::string ErrnoText(std::string_view what, int code)
{
    return std::string(what) + ": " + std::strerror(code);
}

// Closes a descriptor on every return path.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() { Close(); }
    // Not copyable, because two owners would close the same descriptor number twice.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return _fd; }
    bool IsOpen() const { return _fd >= 0; }
    // Returns the close error (0 on success); close can report a deferred write failure.
    int Close()
    {
        int code = 0;
        if (_fd >= 0 && ::close(_fd) != 0) {
            code = errno;
        }
        // Cleared even when close failed, since the number may already belong to another file.
        // This also makes a second Close, such as the destructor's, do nothing.
        _fd = -1;
        return code;
    }

private:
    int _fd;
};

// Writes all of data, retrying short writes; returns 0 or the errno of the failure.
int WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        // write may take less than it was offered: if 4 of 10 bytes go out, the next round offers
        // the remaining 6. EINTR means that nothing was written, so the same bytes are tried
        // again.
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data.remove_prefix(size_t(written));
    }
    return 0;
}

// In the page the disk is the browser's storage: the page copies the save folder there
// (app/web/voralind.html); natively there is nothing to do.
void PersistInBrowser()
{
#ifdef __EMSCRIPTEN__
    EM_ASM({ if (Module.voralindSyncSaves) Module.voralindSyncSaves(); });
#endif
}

// The rename is only durable once the folder entry is on disk too.
void SyncFolder(const std::filesystem::path& folder)
{
    // A bare file name has an empty parent path, which means the working directory. Failures are
    // ignored here because the file has already been replaced.
    FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.IsOpen()) {
        ::fsync(dir.Get());
    }
    PersistInBrowser();
}

} // namespace

namespace {

// Reads the whole file into out (a std::string or a byte vector). Opens without waiting
// (a pipe or a device would block for ever), then reads only a regular file, up to maxBytes.
template <typename Buffer>
bool ReadInto(const std::filesystem::path& path, Buffer& out, std::string* error, size_t maxBytes)
{
    auto fail = [error](std::string reason) {
        if (error) {
            *error = std::move(reason);
        }
        return false;
    };
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file.IsOpen()) {
        const int code = errno;
        // A missing file, or a path that runs through something that is not a folder, fails
        // without a reason. Callers can thus tell "not there" (empty error) from "there but
        // unreadable".
        return code == ENOENT || code == ENOTDIR ? false : fail(ErrnoText("cannot open it", code));
    }
    struct stat info {};
    // Inspects the open descriptor rather than the path, so the file that is checked is the one
    // that is read, even if the path is replaced in between.
    if (::fstat(file.Get(), &info) != 0) {
        return fail(ErrnoText("cannot inspect it", errno));
    }
    if (S_ISDIR(info.st_mode)) {
        return fail("it is a folder, not a file");
    }
    if (!S_ISREG(info.st_mode)) {
        return fail("it is not a regular file");
    }
    if (uint64_t(info.st_size) > maxBytes) {
        return fail("it is larger than " + std::to_string(maxBytes) + " bytes");
    }
    out.clear();
    // The size is only a hint for the allocation. The loop reads to the real end, so a file that
    // shrinks or grows meanwhile is still handled.
    out.reserve(size_t(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(ErrnoText("cannot read it", errno));
        }
        if (got == 0) {
            return true;
        }
        // Checked before appending, so out never passes the limit: with a limit of 100, 90 bytes
        // held and 20 more read are refused, while exactly 100 pass.
        if (out.size() + size_t(got) > maxBytes) {
            return fail("it is larger than " + std::to_string(maxBytes) + " bytes"); // it grew meanwhile
        }
        out.insert(out.end(), buffer, buffer + got);
    }
}

} // namespace

std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* error, size_t maxBytes)
{
    // Clearing first removes an earlier call's text, so an empty error after nullopt reliably
    // means that the file is missing.
    if (error) {
        error->clear();
    }
    std::string text;
    if (!ReadInto(path, text, error, maxBytes)) {
        return std::nullopt;
    }
    return text;
}

std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path, std::string* error, size_t maxBytes)
{
    if (error) {
        error->clear();
    }
    std::vector<uint8_t> bytes;
    if (!ReadInto(path, bytes, error, maxBytes)) {
        return std::nullopt;
    }
    return bytes;
}

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path)
{
    std::filesystem::path temporary = path;
    // Appended rather than swapped for the extension: "consent.json" gives "consent.json.tmp". It
    // stays in the target's folder because rename cannot cross file systems. The name is fixed, so
    // writes to one path must take turns.
    temporary += ".tmp";
    return temporary;
}

bool WriteTextAtomic(const std::filesystem::path& path, std::string_view text, std::string* error)
{
    const std::filesystem::path temporary = TemporaryPathFor(path);
    // The reason is built before this runs, so errno is read before unlink can change it.
    auto fail = [&](std::string reason) {
        ::unlink(temporary.c_str());
        if (error) {
            *error = std::move(reason);
        }
        return false;
    };

    // O_TRUNC reuses a temporary file left by an interrupted write. If the open fails there is
    // nothing to remove, so this path does not go through fail.
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!file.IsOpen()) {
        const int code = errno;
        if (error) {
            *error = ErrnoText("cannot create " + temporary.string(), code);
        }
        return false;
    }
    std::string_view data = text;
    if (g_writeFault) {
        // With failAfterBytes at 10, a 100-byte text leaves 10 bytes in the temporary file. min
        // covers shorter texts, and the write is reported as failed either way.
        data = data.substr(0, std::min(g_writeFault->failAfterBytes, data.size()));
    }
    if (const int code = WriteAll(file.Get(), data); code != 0) {
        return fail(ErrnoText("write failed", code));
    }
    if (g_writeFault) {
        // A simulated crash leaves the partial temporary file behind, as a killed process would;
        // the other case removes it like a full disk error. The target is untouched in both.
        if (g_writeFault->crash) {
            if (error) {
                *error = "write interrupted (injected crash)";
            }
            return false;
        }
        return fail(ErrnoText("write failed", ENOSPC));
    }
    // The content must reach the disk before the rename, or a power loss could leave the new name
    // pointing at incomplete data.
    if (::fsync(file.Get()) != 0) {
        return fail(ErrnoText("flush failed", errno));
    }
    // Closed by hand because the destructor would discard the error, and a late write failure must
    // stop the rename.
    if (const int code = file.Close(); code != 0) {
        return fail(ErrnoText("close failed", code));
    }
    // At this moment the temporary file is complete and the old target is still in place.
    NotifyReplace(path, ReplaceMoment::BeforeRename);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return fail(ErrnoText("cannot replace " + path.string(), errno));
    }
    SyncFolder(path.parent_path());
    NotifyReplace(path, ReplaceMoment::AfterRename);
    return true;
}

bool WriteBytesAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string* error)
{
    // The view carries its length, so zero bytes inside the data are written like any others.
    return WriteTextAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

bool Exists(const std::filesystem::path& path)
{
    std::error_code error;
    // The error_code overload does not throw on a file system error; a path that cannot be
    // examined counts as absent.
    return std::filesystem::exists(path, error);
}

bool Delete(const std::filesystem::path& path)
{
    NotifyReplace(path, ReplaceMoment::BeforeDelete);
    std::error_code error;
    std::filesystem::remove(path, error);
    // Success means that nothing is there afterwards, so deleting a missing file returns true.
    // remove does not empty folders, so one with content stays and gives false. AfterDelete is
    // sent in both cases.
    const bool gone = !Exists(path);
    PersistInBrowser();
    NotifyReplace(path, ReplaceMoment::AfterDelete);
    return gone;
}

bool IsFolder(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

bool CreateFolder(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // Asks the disk because create_directories returns false when the folder already existed,
    // which is a success here.
    return IsFolder(path);
}

namespace {

template <typename Keep>
std::vector<std::string> List(const std::filesystem::path& path, Keep keep)
{
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be opened gives an empty list, and an error midway ends the loop with
    // the names found so far. The order is unspecified, so callers that need one must sort.
    for (std::filesystem::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        // Kept apart from the loop's error, so one entry that cannot be examined is left out
        // without ending the listing.
        std::error_code typeError;
        if (it->is_symlink(typeError)) {
            // A link could lead the game to read or write outside the folder it was given.
            Log::Warning("storage", Concat("Left out the linked entry ", it->path().string()));
            continue;
        }
        // keep has to run first, since it fills the typeError tested after it.
        if (keep(*it, typeError) && !typeError) {
            names.push_back(it->path().filename().string());
        }
    }
    return names;
}

} // namespace

std::vector<std::string> ListFolders(const std::filesystem::path& path)
{
    // Gives bare names, not paths, of the direct children only.
    return List(path, [](const std::filesystem::directory_entry& e, std::error_code& ec) { return e.is_directory(ec); });
}

std::vector<std::string> ListFiles(const std::filesystem::path& path)
{
    return List(path,
                [](const std::filesystem::directory_entry& e, std::error_code& ec) { return e.is_regular_file(ec); });
}

// The fault hits each write until it is replaced; pass nullopt to end it.
void SetWriteFault(std::optional<WriteFault> fault) { g_writeFault = fault; }
void SetReplaceHook(ReplaceHook hook) { g_replaceHook = std::move(hook); }

} // namespace voralind::FileSystem
