// FileBatch: atomic file writes that run on worker threads while the caller goes on,
// for the few moments that write several big files at once (the finished plate's
// pictures). Each job makes its bytes (a PNG encode, say) from data it owns and writes
// them with FileSystem::WriteBytesAtomic; workers never touch game state and never log.
// Wait() blocks until every job is done and hands back what failed, for the caller to
// report on its own thread; the destructor waits too, so nothing outlives the batch.
//
//   FileBatch writes;
//   writes.Write(folder / "mainTex.png", [picture](std::string&) { return picture->EncodeToPNG(); });
//   ...                                  // other work meanwhile
//   for (const FileBatch::Failure& f : writes.Wait()) { Log::Warning(...); }
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace voralind {

class FileBatch {
public:
    struct Failure {
        std::filesystem::path path;
        std::string error;
    };
    // Makes the file's bytes on a worker. Empty bytes with error set: nothing is written.
    using MakeBytes = std::function<std::vector<uint8_t>(std::string& error)>;

    FileBatch() = default;
    ~FileBatch();
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;

    // Starts a job: make the bytes, then replace path with them atomically.
    void Write(std::filesystem::path path, MakeBytes make);
    // Waits for every job started so far; the failures in the order the jobs were given.
    std::vector<Failure> Wait();
    int PendingCount() const { return int(_jobs.size()); }
    // True once every job started so far has finished (Wait would not block).
    bool IsDone() const;

private:
    std::vector<std::future<std::optional<Failure>>> _jobs;
};

} // namespace voralind
