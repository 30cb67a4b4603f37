// FileBatch: jobs make their bytes and write them off the caller's thread; Wait() and the
// destructor hand back only when every file is on disk, with the failures in job order.
#include "platform/storage/FileBatch.h"

#include "tests/support/TempSaveFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace voralind {
namespace {

using testing::TempSaveFolder;

// Queues jobs on a FileBatch and looks at the disk after Wait or the destructor has returned. Each
// job is a function that returns the bytes for its path, or explains through its string argument
// why it has none. The sleeps keep a job unfinished long enough that a batch which did not wait
// would be caught.
std::vector<uint8_t> Bytes(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

class FileBatchTest : public ::testing::Test {
protected:
    TempSaveFolder _folder;
};

TEST_F(FileBatchTest, EveryFileIsWholeOnDiskWhenWaitReturns)
{
    FileBatch batch;
    const std::string big(300000, 'x');
    batch.Write(_folder.File("a.txt"), [](std::string&) { return Bytes("first"); });
    // big is captured by reference and is destroyed before batch, which was declared first. The
    // job must therefore be over when Wait returns, not just when the batch goes.
    batch.Write(_folder.File("b.bin"), [&big](std::string&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // a slow encode
        return Bytes(big);
    });
    // Both jobs must count here, even if the quick first one has already finished.
    EXPECT_EQ(batch.PendingCount(), 2);
    EXPECT_TRUE(batch.Wait().empty());
    EXPECT_EQ(batch.PendingCount(), 0);
    EXPECT_EQ(FileSystem::ReadText(_folder.File("a.txt")), "first");
    EXPECT_EQ(FileSystem::ReadText(_folder.File("b.bin")), big);
    EXPECT_FALSE(FileSystem::Exists(FileSystem::TemporaryPathFor(_folder.File("b.bin"))));
}

TEST_F(FileBatchTest, FailuresComeBackInJobOrderAndWriteNothing)
{
    ASSERT_TRUE(FileSystem::WriteTextAtomic(_folder.File("kept.png"), "old picture"));
    FileBatch batch;
    // The batch does not create the missing folder, so this job fails at the write, after its
    // bytes were made.
    batch.Write(_folder.File("missing") / "x.txt", [](std::string&) { return Bytes("no folder"); });
    batch.Write(_folder.File("fine.txt"), [](std::string&) { return Bytes("ok"); });
    batch.Write(_folder.File("kept.png"), [](std::string& error) {
        error = "the picture could not be encoded";
        return std::vector<uint8_t>();
    });
    const std::vector<FileBatch::Failure> failures = batch.Wait();
    // Jobs 0 and 2 fail and job 1 succeeds, so they come back as failures 0 and 1. The assertion
    // guards the indexing below.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].path, _folder.File("missing") / "x.txt");
    EXPECT_FALSE(failures[0].error.empty());
    EXPECT_EQ(failures[1].path, _folder.File("kept.png"));
    EXPECT_EQ(failures[1].error, "the picture could not be encoded");
    EXPECT_EQ(FileSystem::ReadText(_folder.File("kept.png")), "old picture") << "a failed job leaves the old file";
    EXPECT_EQ(FileSystem::ReadText(_folder.File("fine.txt")), "ok");
}

TEST_F(FileBatchTest, TheDestructorWaitsForUnfinishedJobs)
{
    // Declared outside the inner scope so that it outlives the job, and atomic because another
    // thread sets it.
    std::atomic<bool> done = false;
    {
        FileBatch batch;
        batch.Write(_folder.File("late.txt"), [&done](std::string&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            done = true;
            return Bytes("late");
        });
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(FileSystem::ReadText(_folder.File("late.txt")), "late");
}

} // namespace
} // namespace voralind
