// Ideas for future tests: a write that fails at fsync or rename (needs a fault seam
// there too); files larger than the read buffer on a slow device.
#include "platform/storage/FileSystem.h"

#include "tests/support/TempSaveFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace voralind {
namespace {

using testing::TempSaveFolder;

// Checks file reading, atomic writing and folder handling against a real temporary folder. A write
// goes to a temporary file beside the target and takes its place only when complete, so the tests
// look at both paths after a success, a failure and a simulated crash. Faults are injected through
// SetWriteFault, which stays in force until it is reset, so each test sets it, makes one write and
// removes it. Reads are checked for what they refuse as much as for what they return.
class FileSystemTest : public ::testing::Test {
protected:
    TempSaveFolder _folder;
};

TEST_F(FileSystemTest, WriteTextAtomicReplacesTheWholeFile)
{
    const auto path = _folder.File("UserInfo.json");
    ASSERT_TRUE(FileSystem::WriteTextAtomic(path, "a much longer first text"));
    // The second text is shorter on purpose: writing over the old file in place would leave the
    // tail of the first one behind.
    ASSERT_TRUE(FileSystem::WriteTextAtomic(path, "short"));

    EXPECT_EQ(FileSystem::ReadText(path), "short");
    EXPECT_FALSE(FileSystem::Exists(FileSystem::TemporaryPathFor(path)));
}

TEST_F(FileSystemTest, AWriteThatFailsPartWayLeavesThePreviousFileIntact)
{
    const auto path = _folder.File("UserInfo.json");
    const std::string before = R"({"_jsonVersion":1,"_money":120})";
    const std::string after = R"({"_jsonVersion":1,"_money":999999,"_diamonds":5})";
    // Fails before the first byte, after one, half way and after the last. In the last round the
    // whole text has been written, and still it must not replace the old file.
    for (size_t failAfter : {size_t(0), size_t(1), after.size() / 2, after.size()}) {
        ASSERT_TRUE(FileSystem::WriteTextAtomic(path, before));
        FileSystem::SetWriteFault(FileSystem::WriteFault{.failAfterBytes = failAfter});
        std::string error;

        EXPECT_FALSE(FileSystem::WriteTextAtomic(path, after, &error)) << failAfter;
        // Reset before the checks, because the next round begins with a write that has to succeed.
        FileSystem::SetWriteFault(std::nullopt);

        EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
        EXPECT_EQ(FileSystem::ReadText(path), before) << failAfter;
        // An ordinary failure cleans up its temporary file, unlike the crash in the next test.
        EXPECT_FALSE(FileSystem::Exists(FileSystem::TemporaryPathFor(path))) << failAfter;
    }
}

TEST_F(FileSystemTest, AWriteCutShortByACrashLeavesTheOldFileAndTheNextWriteRecovers)
{
    const auto path = _folder.File("dayInfo.json");
    ASSERT_TRUE(FileSystem::WriteTextAtomic(path, R"({"dayIndex":2,"dayOrderIndex":1})"));
    // With crash set, the write stops after 7 bytes and skips its clean-up, as if the process had
    // been killed.
    FileSystem::SetWriteFault(FileSystem::WriteFault{.failAfterBytes = 7, .crash = true});

    EXPECT_FALSE(FileSystem::WriteTextAtomic(path, R"({"dayIndex":3,"dayOrderIndex":0})"));
    FileSystem::SetWriteFault(std::nullopt);

    // What a killed process leaves: the old file whole, a torn temporary beside it.
    EXPECT_EQ(FileSystem::ReadText(path), R"({"dayIndex":2,"dayOrderIndex":1})");
    // These are the first 7 bytes of the new text: the brace, the quote and "dayIn".
    EXPECT_EQ(FileSystem::ReadText(FileSystem::TemporaryPathFor(path)), R"({"dayIn)");

    // The torn temporary has the same name this write uses. It must neither block the write nor
    // leave its bytes in the result.
    ASSERT_TRUE(FileSystem::WriteTextAtomic(path, R"({"dayIndex":3,"dayOrderIndex":0})"));
    EXPECT_EQ(FileSystem::ReadText(path), R"({"dayIndex":3,"dayOrderIndex":0})");
    EXPECT_FALSE(FileSystem::Exists(FileSystem::TemporaryPathFor(path)));
}

TEST_F(FileSystemTest, WriteTextAtomicCreatesNoFolder)
{
    const auto path = _folder.File("PlateInfo") / "Plate_00.json";
    std::string error;

    EXPECT_FALSE(FileSystem::WriteTextAtomic(path, "{}", &error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    // The failed write must not have made the folder as a side effect; callers use CreateFolder
    // first.
    EXPECT_FALSE(FileSystem::Exists(_folder.File("PlateInfo")));
}

TEST_F(FileSystemTest, ReadTextGivesNothingForMissingFilesAndFolders)
{
    ASSERT_TRUE(FileSystem::CreateFolder(_folder.File("PlateInfo")));
    _folder.Write("empty.json", "");

    EXPECT_FALSE(FileSystem::ReadText(_folder.File("missing.json")).has_value());
    EXPECT_FALSE(FileSystem::ReadText(_folder.File("PlateInfo")).has_value());
    // An empty file gives an empty text, which is not the same as no value: callers can tell it
    // from a missing file.
    EXPECT_EQ(FileSystem::ReadText(_folder.File("empty.json")), "");
}

TEST_F(FileSystemTest, ReadTextReadsFilesLargerThanOneBuffer)
{
    std::string big(100000, 'x');
    // One different byte in the middle shows up a block that was read into the wrong place, which
    // a run of equal letters would hide.
    big[54321] = 'y';
    _folder.Write("big.txt", big);

    EXPECT_EQ(FileSystem::ReadText(_folder.File("big.txt")), big);
}

TEST_F(FileSystemTest, ReadsTakeOnlyRegularFilesNeverWaitAndStopAtTheLimit)
{
    // A pipe or a device in place of a file must not hang the game, a folder must not
    // throw, and an endless or huge file must not be read in.
    const std::filesystem::path root = _folder.Path();
    // mkfifo and the links make no parent folders, so the root has to exist first.
    std::filesystem::create_directories(root);
    // Opening a pipe for reading normally blocks until a writer comes. None ever does here, so a
    // reader that fails to check the file type would hang the test.
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directories(root / "folder");
    // 5000 bytes is more than the limit of 4096 passed to the reads below.
    _folder.Write("big", std::string(5000, 'x'));
    _folder.Write("small", "abc");
    std::filesystem::create_symlink(root / "small", root / "link");
    struct Case {
        std::filesystem::path path;
        bool read;
        const char* why; // part of the reason; "" for a missing file
    };
    // A path below a missing folder or below a plain file counts as missing and gives no reason.
    // Something that exists but cannot be read as a file does give one.
    const Case cases[] = {
        {root / "small", true, ""},
        {root / "link", true, ""}, // assets may be links (a packaged font)
        {root / "missing", false, ""},
        {root / "missing" / "below", false, ""},
        {root / "small" / "below", false, ""},
        {root / "folder", false, "a folder"},
        {root / "pipe", false, "not a regular file"},
        {"/dev/zero", false, "not a regular file"},
        {root / "big", false, "larger than 4096 bytes"},
    };
    for (const Case& c : cases) {
        // Starts with a leftover text, so the read must overwrite it in each case, with an empty
        // reason for success and for a missing file.
        std::string why = "stale";
        const std::optional<std::vector<uint8_t>> bytes = FileSystem::ReadBytes(c.path, &why, 4096);
        EXPECT_EQ(bytes.has_value(), c.read) << c.path;
        // Searching for an empty text succeeds in any string, so the cases without a reason need
        // an exact comparison.
        if (std::string_view(c.why).empty()) {
            EXPECT_EQ(why, "") << c.path;
        } else {
            EXPECT_NE(why.find(c.why), std::string::npos) << c.path << ": " << why;
        }
        // ReadText has to follow the same rules, and it accepts a null pointer when the caller
        // does not want the reason.
        EXPECT_EQ(FileSystem::ReadText(c.path, nullptr, 4096).has_value(), c.read) << c.path;
    }
    EXPECT_EQ(FileSystem::ReadText(root / "link").value_or(""), "abc");
}

TEST_F(FileSystemTest, FoldersAreCreatedListedAndDeleted)
{
    // Listing a folder that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(FileSystem::ListFolders(_folder.File("Resources")).empty());
    // One call creates all three levels, since Resources and Saves do not exist yet.
    ASSERT_TRUE(FileSystem::CreateFolder(_folder.File("Resources") / "Saves" / "Plate_00"));
    ASSERT_TRUE(FileSystem::CreateFolder(_folder.File("Resources") / "Saves" / "Plate_01"));
    ASSERT_TRUE(FileSystem::WriteTextAtomic(_folder.File("Resources") / "Saves" / "blankInfo.txt", "{}"));

    auto folders = FileSystem::ListFolders(_folder.File("Resources") / "Saves");
    // File systems list entries in no fixed order, so the names are sorted before the comparison.
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (std::vector<std::string>{"Plate_00", "Plate_01"}));
    // The two lists are kept apart: files leave out the Plate folders, and ListFolders above left
    // out blankInfo.txt.
    EXPECT_EQ(FileSystem::ListFiles(_folder.File("Resources") / "Saves"), std::vector<std::string>{"blankInfo.txt"});
    EXPECT_TRUE(FileSystem::IsFolder(_folder.File("Resources") / "Saves" / "Plate_00"));

    EXPECT_TRUE(FileSystem::Delete(_folder.File("Resources") / "Saves" / "blankInfo.txt"));
    // Delete takes a folder as well as a file; this one is empty.
    EXPECT_TRUE(FileSystem::Delete(_folder.File("Resources") / "Saves" / "Plate_01"));
    EXPECT_EQ(FileSystem::ListFiles(_folder.File("Resources") / "Saves"), std::vector<std::string>{});
    EXPECT_EQ(FileSystem::ListFolders(_folder.File("Resources") / "Saves"), std::vector<std::string>{"Plate_00"});
}

} // namespace
} // namespace voralind
