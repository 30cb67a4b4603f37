// Binary files (PNG pictures) go through the same atomic write as the save files.
#include "platform/storage/FileSystem.h"

#include "tests/support/TempSaveFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace voralind {
namespace {

// Bytes a text write could mangle: NUL, CR LF, high bytes.
std::vector<uint8_t> Binary(size_t size)
{
    // The size must be at least 3, because the first three bytes are overwritten below.
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) {
        // i * 37 alone repeats every 256 bytes in a uint8_t; adding i >> 8 shifts each block by
        // one. Byte 256 is 1 where byte 0 is 0, so swapped or lost blocks are noticed.
        bytes[i] = uint8_t(i * 37 + (i >> 8));
    }
    bytes[0] = 0;
    bytes[1] = '\r';
    bytes[2] = '\n';
    return bytes;
}

TEST(WriteBytesAtomicTest, WritesEveryByteAsGiven)
{
    testing::TempSaveFolder folder;
    const auto path = folder.File("mainTex.png");
    const std::vector<uint8_t> bytes = Binary(70000);

    ASSERT_TRUE(FileSystem::WriteBytesAtomic(path, bytes));
    const std::optional<std::string> back = FileSystem::ReadText(path);

    ASSERT_TRUE(back);
    // Converting each char back to uint8_t restores the high bytes, whether or not char is signed.
    EXPECT_EQ(std::vector<uint8_t>(back->begin(), back->end()), bytes);
    EXPECT_FALSE(FileSystem::Exists(FileSystem::TemporaryPathFor(path)));
}

TEST(WriteBytesAtomicTest, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    testing::TempSaveFolder folder;
    const auto path = folder.File("heightTex.png");
    const std::vector<uint8_t> before = Binary(1000);
    // Has to succeed before the fault is set, so that there is an old file to keep.
    ASSERT_TRUE(FileSystem::WriteBytesAtomic(path, before));
    // Stops the next write after 100 of its 5000 bytes. The old file survives because the new
    // bytes go to the temporary path until they are complete.
    FileSystem::SetWriteFault(FileSystem::WriteFault{.failAfterBytes = 100});
    std::string error;

    EXPECT_FALSE(FileSystem::WriteBytesAtomic(path, Binary(5000), &error));
    // The fault is shared state and would otherwise reach later writes.
    FileSystem::SetWriteFault(std::nullopt);

    const std::optional<std::string> back = FileSystem::ReadText(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::vector<uint8_t>(back->begin(), back->end()), before);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(FileSystem::Exists(FileSystem::TemporaryPathFor(path)));
}

TEST(WriteBytesAtomicTest, AMissingFolderFails)
{
    testing::TempSaveFolder folder;
    std::string error;

    // WriteBytesAtomic does not create parent folders; the caller has to.
    EXPECT_FALSE(FileSystem::WriteBytesAtomic(folder.File("Resources/Saves/Plate_00/mainTex.png"), Binary(10), &error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

} // namespace
} // namespace voralind
