/*
 * File writes run here as std::async jobs whose futures are kept in call order. A job makes its
 * bytes, writes them atomically and returns an empty optional on success or a Failure. Wait
 * collects the results and empties the batch for reuse, while IsDone only polls and removes
 * nothing.
 */
#include "platform/storage/FileBatch.h"

#include "platform/storage/FileSystem.h"

#include <chrono>

namespace voralind {
namespace {

// The page has one thread: there a job runs on the caller, in Wait().
#ifdef __EMSCRIPTEN__
constexpr std::launch JobLaunch = std::launch::deferred;
#else
constexpr std::launch JobLaunch = std::launch::async;
#endif

} // namespace

FileBatch::~FileBatch() { Wait(); }

void FileBatch::Write(std::filesystem::path path, MakeBytes make)
{
    _jobs.push_back(std::async(JobLaunch, [path = std::move(path), make = std::move(make)]() {
        std::string error;
        const std::vector<uint8_t> bytes = make(error);
        // The error text decides, not the size: empty bytes without an error still write an empty
        // file.
        if (!error.empty()) {
            return std::optional<Failure>(Failure{path, error});
        }
        if (!FileSystem::WriteBytesAtomic(path, bytes, &error)) {
            return std::optional<Failure>(Failure{path, error});
        }
        return std::optional<Failure>();
    }));
}

bool FileBatch::IsDone() const
{
    for (const std::future<std::optional<Failure>>& job : _jobs) {
        const std::future_status status = job.wait_for(std::chrono::seconds(0));
        if (status == std::future_status::deferred) {
            job.wait(); // without threads (the page) the caller does the job, once
            continue;
        }
        if (status != std::future_status::ready) {
            return false;
        }
    }
    return true;
}

std::vector<FileBatch::Failure> FileBatch::Wait()
{
    std::vector<Failure> failures;
    for (std::future<std::optional<Failure>>& job : _jobs) {
        if (std::optional<Failure> failure = job.get()) {
            failures.push_back(std::move(*failure));
        }
    }
    // get() can be called only once per future, so the used ones are dropped here, which also
    // brings PendingCount back to 0.
    _jobs.clear();
    return failures;
}

} // namespace voralind
