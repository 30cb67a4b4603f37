// Ideas for future tests: two processes writing the same preference file.
#include "platform/storage/Preferences.h"

#include "platform/core/Log.h"
#include "tests/support/TempSaveFolder.h"

#include <gtest/gtest.h>

#include <limits>

namespace voralind {
namespace {

using testing::TempSaveFolder;

// Exercises Preferences, a static store of int and float values kept as one preferences.json in
// the current save folder. The fixture gives each test a TempSaveFolder, so no values carry over
// between tests. Every Set or DeleteKey rewrites the file, and Reload drops the values in memory
// so that the next Get has to read the file again.
class PreferencesTest : public ::testing::Test {
protected:
    TempSaveFolder _folder;
};

TEST_F(PreferencesTest, MissingKeysGiveTheDefault)
{
    EXPECT_EQ(Preferences::GetInt("notificationIndexKey", -1), -1);
    EXPECT_EQ(Preferences::GetFloat("money", 2.5f), 2.5f);
    EXPECT_FALSE(Preferences::HasKey("money"));
    // Asking for values must not create the file; only a change does.
    EXPECT_FALSE(_folder.Exists("preferences.json"));
}

TEST_F(PreferencesTest, ValuesSurviveARestart)
{
    Preferences::SetInt("firstLaunch", 1);
    Preferences::SetFloat("money", 12.75f);
    Preferences::SetInt("notificationIndexKey", 41);

    // Without this the reads below could be answered from memory and would say nothing about the
    // file.
    Preferences::Reload();

    EXPECT_EQ(Preferences::GetInt("firstLaunch", 0), 1);
    EXPECT_EQ(Preferences::GetFloat("money", 0.0f), 12.75f);
    EXPECT_EQ(Preferences::GetInt("notificationIndexKey", -1), 41);
}

TEST_F(PreferencesTest, EverySetWritesTheWholeFile)
{
    Preferences::SetFloat("money", 0.1f);
    EXPECT_EQ(_folder.Text("preferences.json"), R"({"ints":{},"floats":{"money":0.1}})");

    Preferences::SetInt("firstLaunch", 1);
    EXPECT_EQ(_folder.Text("preferences.json"), R"({"ints":{"firstLaunch":1},"floats":{"money":0.1}})");

    Preferences::DeleteKey("money");
    EXPECT_EQ(_folder.Text("preferences.json"), R"({"ints":{"firstLaunch":1},"floats":{}})");
}

TEST_F(PreferencesTest, AKeyHoldsOneKindOfValue)
{
    Preferences::SetInt("money", 5);
    // The stored int is not converted: asking for the other kind gives the caller's default.
    EXPECT_EQ(Preferences::GetFloat("money", -1.0f), -1.0f);

    Preferences::SetFloat("money", 2.0f);
    // Setting the float removed the int of the same name, so a key is never in both groups.
    EXPECT_EQ(Preferences::GetInt("money", -1), -1);
    EXPECT_EQ(Preferences::GetFloat("money", -1.0f), 2.0f);
    EXPECT_TRUE(Preferences::HasKey("money"));
}

TEST_F(PreferencesTest, ASaveFolderThatDoesNotExistYetIsCreated)
{
    Storage::SetDataPath(_folder.Path() / "fresh" / "voralind");
    Preferences::SetInt("firstLaunch", 1);

    EXPECT_TRUE(_folder.Exists("fresh/voralind/preferences.json"));
}

TEST_F(PreferencesTest, ChangingTheSaveFolderReadsThatFoldersPreferences)
{
    Preferences::SetInt("firstLaunch", 1);
    Storage::SetDataPath(_folder.Path() / "other");

    // No Reload is needed after SetDataPath; the value from the first folder must not leak into
    // this one.
    EXPECT_EQ(Preferences::GetInt("firstLaunch", 0), 0);
    Storage::SetDataPath(_folder.Path());
    EXPECT_EQ(Preferences::GetInt("firstLaunch", 0), 1);
}

TEST_F(PreferencesTest, AnUnreadableFileStartsEmptyWithAWarning)
{
    // The last two are valid JSON with a wrong type inside; one bad value is enough to give up the
    // whole file.
    const char* bad[] = {"{not json", R"({"ints":{"firstLaunch":"1"}})", R"({"floats":[]})"};
    for (const char* text : bad) {
        _folder.Write("preferences.json", text);
        Preferences::Reload();
        // Capturing starts after Reload, yet the warning is still seen, because the file is read
        // by the next Get.
        LogCapture log;

        EXPECT_EQ(Preferences::GetInt("firstLaunch", 7), 7) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not read preferences.json")) << text;
    }
}

TEST_F(PreferencesTest, AFailedWriteWarnsKeepsTheValueForThisRunAndTheOldFile)
{
    Preferences::SetFloat("money", 3.0f);
    // The fault stays set until it is cleared, so each later write stops after 10 bytes.
    FileSystem::SetWriteFault(FileSystem::WriteFault{.failAfterBytes = 10});
    LogCapture log;

    Preferences::SetFloat("money", 4.0f);

    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not save preferences.json"));
    EXPECT_EQ(Preferences::GetFloat("money", 0.0f), 4.0f);
    FileSystem::SetWriteFault(std::nullopt);
    // Drops the 4 held in memory; the 3 that comes back proves that the failed write left the old
    // file whole.
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetFloat("money", 0.0f), 3.0f);
}

TEST_F(PreferencesTest, ANumberThatIsNotFiniteIsNotStored)
{
    Preferences::SetFloat("money", 1.5f);
    LogCapture log;

    Preferences::SetFloat("money", std::numeric_limits<float>::infinity());

    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is not a finite number"));
    // The refused value leaves the earlier one in place instead of replacing it with zero, as Json
    // does for such numbers.
    EXPECT_EQ(Preferences::GetFloat("money", 0.0f), 1.5f);
}

} // namespace
} // namespace voralind
