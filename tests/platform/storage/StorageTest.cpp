// Ideas for future tests: a save folder on a read-only mount; a symbolic link inside
// the save folder that points out of it.
#include "platform/storage/Storage.h"

#include "platform/core/Log.h"
#include "platform/storage/FileSystem.h"
#include "tests/support/TempSaveFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>
#include <filesystem>
#include <optional>
#include <string>

namespace voralind {
namespace {

using testing::TempSaveFolder;

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
public:
    // A null value unsets the variable, which is not the same as setting it to an empty string.
    // The old value is copied first because setenv and unsetenv may invalidate the pointer that
    // getenv returned.
    ScopedEnv(const char* name, const char* value) : _name(name)
    {
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A variable that was not set before is removed again rather than left empty.
    ~ScopedEnv()
    {
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* _name;
    // Empty optional: the variable was unset. An optional holding "" means it was set to an empty
    // string.
    std::optional<std::string> _old;
};

TEST(StorageTest, DefaultDataPathFollowsXdgDataHomeThenHome)
{
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/ana", "/data/xdg/voralind"},
        {nullptr, "/home/ana", "/home/ana/.local/share/voralind"},
        {"", "/home/ana", "/home/ana/.local/share/voralind"},
        {"relative/xdg", "/home/ana", "/home/ana/.local/share/voralind"}, // relative values are invalid
    };
    // The path is worked out anew on each call, so the changed environment takes effect at once.
    // An unset, empty or relative XDG_DATA_HOME gives way to HOME.
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        // The fallback text is needed because streaming a null char pointer is not allowed.
        EXPECT_EQ(Storage::DefaultDataPath(), std::filesystem::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(StorageTest, SetDataPathOverridesTheDefaultAndIsMadeAbsolute)
{
    TempSaveFolder folder;
    // The ".." is resolved in the path itself, so "a" cancels out and "b" remains.
    Storage::SetDataPath(folder.Path() / "a" / ".." / "b");
    EXPECT_EQ(Storage::DataPath(), folder.Path() / "b");

    Storage::SetDataPath("relative-save");
    EXPECT_TRUE(Storage::DataPath().is_absolute());
    // Just the last part is compared, as the folders before it depend on where the test runs.
    EXPECT_EQ(Storage::DataPath().filename(), "relative-save");
}

TEST(StorageTest, EnsureDataPathCreatesTheFolderOnlyWhenAsked)
{
    TempSaveFolder folder;
    Storage::SetDataPath(folder.Path() / "nested" / "save");
    // Setting the path alone touches nothing on disk.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "nested"));

    EXPECT_TRUE(Storage::EnsureDataPath());
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "nested" / "save"));
    // An existing folder counts as success. The bool from std::filesystem::create_directories
    // cannot be passed on as it is, since it is false when nothing had to be made.
    EXPECT_TRUE(Storage::EnsureDataPath());
}

TEST(StorageTest, EnsureDataPathReportsAFolderThatCannotBeMade)
{
    TempSaveFolder folder;
    folder.Write("blocker", "a file where the folder should be");
    // A regular file stands where a parent folder is needed, so creating "save" fails whatever
    // permissions the test runs with.
    Storage::SetDataPath(folder.File("blocker") / "save");
    LogCapture log;

    EXPECT_FALSE(Storage::EnsureDataPath());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not create the save folder"));
}

TEST(StorageTest, IsSafeFileNameRefusesSeparatorsAndParentSteps)
{
    struct Case {
        // A std::string rather than a char pointer, so that a name can carry a NUL in its middle.
        std::string name;
        bool safe;
    };
    // Two dots in a row are refused anywhere, even in "a..b", while a single dot inside a name, as
    // in "UserInfo.json", is fine. Both kinds of slash are refused, so the name is one path part
    // at most.
    const Case cases[] = {
        {"Plate_00", true},
        {"UserInfo.json", true},
        {"Plate 00 (Copy)", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a..b", false},
        {"../x", false},
        {"a/b", false},
        {"a\\b", false},
        {"/etc", false},
        {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Storage::IsSafeFileName(c.name), c.safe) << '"' << c.name << '"';
    }
}

TEST(StorageTest, ResolveFileKeepsNamesInsideTheSaveFolder)
{
    TempSaveFolder folder;
    // Unlike IsSafeFileName, ResolveFile takes forward slashes between parts. The files do not
    // have to exist.
    const std::pair<const char*, const char*> accepted[] = {
        {"dayInfo.json", "dayInfo.json"},
        {"PlateInfo/Plate_00.json", "PlateInfo/Plate_00.json"},
        {"Resources/Saves/Plate_00/blankInfo.txt", "Resources/Saves/Plate_00/blankInfo.txt"},
    };
    for (const auto& [name, relative] : accepted) {
        EXPECT_EQ(Storage::ResolveFile(name), folder.Path() / relative) << name;
    }
}

TEST(StorageTest, ResolveFileRefusesNamesThatLeaveTheSaveFolder)
{
    TempSaveFolder folder;
    // The rule applies to each part, not to where the path ends up: "PlateInfo/..json" and
    // "./x.json" would stay inside but are refused, as are the empty parts in "PlateInfo//x.json"
    // and "PlateInfo/".
    const char* refused[] = {
        "", "/etc/passwd", "../UserInfo.json", "PlateInfo/../../x.json", "PlateInfo/..json", "PlateInfo//x.json",
        "PlateInfo/", "./x.json", "PlateInfo\\..\\x.json",
    };
    for (const char* name : refused) {
        // A new capture for each name, so an earlier refusal cannot satisfy the check.
        LogCapture log;
        EXPECT_FALSE(Storage::ResolveFile(name).has_value()) << name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Refused file name outside the save folder")) << name;
    }
}

TEST(StorageTest, LinksInsideTheSaveFolderAreNeverFollowed)
{
    // A plate folder made a link once sent the export outside the save folder.
    TempSaveFolder folder;
    LogCapture log;
    const std::filesystem::path outside = std::filesystem::temp_directory_path() / "voralind-outside-the-save-folder";
    // The folder has a fixed name, so leftovers of an interrupted run are removed first; they
    // would upset the is_empty check at the end.
    std::filesystem::remove_all(outside);
    std::filesystem::create_directories(outside);
    std::filesystem::create_directories(folder.Path() / "Resources" / "Saves" / "Plate_01");
    std::filesystem::create_directory_symlink(outside, folder.Path() / "Resources" / "Saves" / "Plate_00");
    // The target x.json is never created. A check that follows links would report this entry as
    // missing and let the name through, so the link itself has to be examined.
    std::filesystem::create_symlink(outside / "x.json", folder.Path() / "UserInfo.json");
    // The link appears as a middle part, as a final folder and as a final file.
    for (const char* name : {"Resources/Saves/Plate_00/finishPlate.png", "Resources/Saves/Plate_00", "UserInfo.json"}) {
        log.Clear();
        EXPECT_FALSE(Storage::ResolveFile(name).has_value()) << name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Refused the linked entry")) << name;
    }
    EXPECT_TRUE(Storage::ResolveFile("Resources/Saves/Plate_01/finishPlate.png").has_value());
    // Parts that do not exist yet must pass, or a new plate could not be saved.
    EXPECT_TRUE(Storage::ResolveFile("Resources/Saves/Plate_02/finishPlate.png").has_value()) << "not made yet";

    log.Clear();
    // Plate_00 points to a real directory but is left out because it is a link.
    EXPECT_EQ(FileSystem::ListFolders(folder.Path() / "Resources" / "Saves"), std::vector<std::string>{"Plate_01"});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Left out the linked entry"));
    EXPECT_TRUE(std::filesystem::is_empty(outside)) << "nothing was written there";
    std::filesystem::remove_all(outside);
}

TEST(StorageTest, OneGameHoldsTheSaveFolderAtATime)
{
    TempSaveFolder folder;
    std::string error;
    {
        // The lock lives as long as its object, so the inner block decides when it is given up.
        std::optional<Storage::FolderLock> first = Storage::FolderLock::Acquire(&error);
        ASSERT_TRUE(first.has_value()) << error;
        // The refusal must hold within one process too. A POSIX fcntl lock alone would not give
        // that, as it belongs to the process and a second request would succeed.
        EXPECT_FALSE(Storage::FolderLock::Acquire(&error).has_value()) << "a second game on the same folder";
        EXPECT_NE(error.find("another Voralind is playing with the save folder"), std::string::npos) << error;
        // After the move, first still holds a FolderLock object, but an emptied one, whose
        // destruction must not release the lock that moved now owns.
        const std::optional<Storage::FolderLock> moved = std::move(first);
        EXPECT_FALSE(Storage::FolderLock::Acquire(&error).has_value()) << "a moved lock still holds";
    }
    EXPECT_TRUE(Storage::FolderLock::Acquire(&error).has_value()) << "free again once the first game is gone";
}

} // namespace
} // namespace voralind
