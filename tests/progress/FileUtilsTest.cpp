// Ideas for future tests: a save folder that becomes read-only between two writes.
#include "progress/FileUtils.h"

#include "platform/core/Log.h"
#include "progress/UserInfo.h"
#include "tests/support/TempSaveFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace voralind {
namespace {

struct OrderRecord {
    int32_t OrderNumber = 0;
    float OrderStars = 0.0f;
    bool DayWasCompleted = false;

    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"OrderNumber", &OrderRecord::OrderNumber},
                          Json::Field{"OrderStars", &OrderRecord::OrderStars},
                          Json::Field{"DayWasCompleted", &OrderRecord::DayWasCompleted}};
    }
};

// A default that differs from the constructor's, to tell the two apart.
UserInfo RichDefault()
{
    // A UserInfo straight from its constructor has 0 money, so 77 in a result means that the
    // factory passed to LoadObject was used.
    UserInfo info;
    info.SetMoney(77);
    return info;
}

class FileUtilsTest : public ::testing::Test {
protected:
    testing::TempSaveFolder _folder;
    LogCapture _log;
};

TEST_F(FileUtilsTest, SaveObjectWritesTheRecordAsOneCompactObject)
{
    FileUtils::SaveObject(OrderRecord{5, 2.5f, true}, "order.json");

    EXPECT_EQ(_folder.Text("order.json"), R"({"OrderNumber":5,"OrderStars":2.5,"DayWasCompleted":true})");
    EXPECT_TRUE(_log.Entries().empty());
}

TEST_F(FileUtilsTest, LoadObjectReadsBackWhatWasSaved)
{
    UserInfo info;
    info.SetMoney(310);
    info.SetStars(4.5f);
    FileUtils::SaveObject(info, "UserInfo.json");

    EXPECT_EQ(FileUtils::LoadObject("UserInfo.json", RichDefault), info);
}

TEST_F(FileUtilsTest, AMissingFileGivesTheDefaultQuietlyAndIsNotWritten)
{
    int made = 0;
    const UserInfo info = FileUtils::LoadObject("UserInfo.json", [&] {
        ++made;
        return RichDefault();
    });

    EXPECT_EQ(info.Money(), 77);
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(_folder.Exists("UserInfo.json"));
    EXPECT_TRUE(_log.Entries().empty());
}

// The names of the copies kept aside for fileName, oldest first.
std::vector<std::string> KeptAside(const testing::TempSaveFolder& folder, std::string_view fileName)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(std::string(fileName) + ".unreadable-")) {
            names.push_back(name);
        }
    }
    // Directory iteration has no set order. Sorting gives oldest first only as long as the suffix
    // after ".unreadable-" sorts by age as text.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(FileUtilsTest, AnUnreadableFileGivesTheDefaultIsKeptAsideAndWarnedOnce)
{
    // Damaged progress must never vanish under the defaults written over it.
    const std::string deep = std::string(1000000, '[') + std::string(1000000, ']');
    // The texts fail for different reasons: empty or cut off, not an object, a value of the wrong
    // type, a second object after the first, or nesting a million levels deep, which could exhaust
    // the stack of a parser that recurses without a limit. The last one passes its length, 13,
    // because a plain literal would end at the embedded zero byte.
    const std::string cases[] = {
        "", "{", "not json at all", "[1,2,3]", "null", R"({"_money":"250"})", R"({"_money":1.5})",
        R"({"_money":1}{"_money":2})", "\xFF\xFE{}", R"({"_money":NaN})", deep, std::string("{\"_mo\0ney\":1}", 13),
    };
    for (const std::string& text : cases) {
        // A fresh folder and log for each text, so that exactly one copy and one warning can be
        // demanded of each load.
        testing::TempSaveFolder folder;
        LogCapture log;
        folder.Write("UserInfo.json", text);

        EXPECT_EQ(FileUtils::LoadObject("UserInfo.json", RichDefault).Money(), 77) << text.substr(0, 40);
        EXPECT_FALSE(folder.Exists("UserInfo.json")) << text.substr(0, 40);
        const std::vector<std::string> kept = KeptAside(folder, "UserInfo.json");
        ASSERT_EQ(kept.size(), 1u) << text.substr(0, 40);
        // Compared with == inside EXPECT_TRUE because EXPECT_EQ would print both texts on failure,
        // and one case is two million characters long.
        EXPECT_TRUE(folder.Text(kept[0]) == text) << "kept as it was";
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << text.substr(0, 40);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not read UserInfo.json"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, kept[0]));
    }
}

// Opening a pipe for reading normally blocks until a writer appears, so the loader has to look at
// the kind of entry before reading it. The folder case holds another folder, so it cannot be
// removed as an empty one could.
TEST_F(FileUtilsTest, AFolderOrAPipeInPlaceOfASaveFileNeitherCrashesNorHangs)
{
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path&);
        const char* why;
    };
    const Case cases[] = {
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "inside"); },
         "a folder"},
        {"a pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "not a regular file"},
    };
    for (const Case& c : cases) {
        testing::TempSaveFolder folder;
        LogCapture log;
        c.make(folder.Path() / "dayInfo.json");

        EXPECT_EQ(FileUtils::LoadObject("dayInfo.json", RichDefault).Money(), 77) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.why)) << c.name;
        EXPECT_EQ(KeptAside(folder, "dayInfo.json").size(), 1u) << c.name;
        // The load above moved the odd entry aside, which frees the name for this save. The next
        // load uses a default with 0 money, so 77 can only have come from the file.
        FileUtils::SaveObject(RichDefault(), "dayInfo.json");
        EXPECT_EQ(FileUtils::LoadObject("dayInfo.json", [] { return UserInfo{}; }).Money(), 77) << c.name << ": saving works again";
    }
}

TEST_F(FileUtilsTest, OnlyTheNewestUnreadableCopiesAreKept)
{
    // Each load moves the broken file aside and frees the name for the next write. The loop runs
    // two past the limit, so two copies must go; the last text written is "broken " plus
    // KeptUnreadableCount + 1, and it must be the newest one kept.
    for (int i = 0; i < FileUtils::KeptUnreadableCount + 2; ++i) {
        _folder.Write("UserInfo.json", "broken " + std::to_string(i));
        FileUtils::LoadObject("UserInfo.json", RichDefault);
    }
    const std::vector<std::string> kept = KeptAside(_folder, "UserInfo.json");
    ASSERT_EQ(kept.size(), size_t(FileUtils::KeptUnreadableCount));
    EXPECT_EQ(_folder.Text(kept.back()), "broken " + std::to_string(FileUtils::KeptUnreadableCount + 1));
}

TEST_F(FileUtilsTest, AFileLargerThanAnyRecordIsNotReadIn)
{
    // One byte over the limit, the smallest size that has to be turned away.
    const std::string huge(FileUtils::MaxSaveFileBytes + 1, ' ');
    _folder.Write("UserInfo.json", huge);
    EXPECT_EQ(FileUtils::LoadObject("UserInfo.json", RichDefault).Money(), 77);
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "larger than"));
}

TEST_F(FileUtilsTest, APartialFileKeepsTheConstructorValuesForMissingKeys)
{
    _folder.Write("UserInfo.json", R"({"_money":250})");

    const UserInfo info = FileUtils::LoadObject("UserInfo.json", RichDefault);

    EXPECT_EQ(info.Money(), 250);
    EXPECT_EQ(info.JsonVersion(), 1);
    EXPECT_EQ(info.Diamonds(), 0);
    EXPECT_EQ(info.Stars(), 0.0f);
    EXPECT_EQ(info.CompletedOrders(), 0);
}

TEST_F(FileUtilsTest, AWriteThatFailsHalfwayLeavesThePreviousFileAndWarns)
{
    UserInfo before;
    before.SetMoney(120);
    FileUtils::SaveObject(before, "UserInfo.json");
    const std::string beforeText = _folder.Text("UserInfo.json");
    UserInfo after;
    after.SetMoney(5000);
    // Failing at half the length of the new text means that some bytes are accepted but the record
    // cannot be complete.
    FileSystem::SetWriteFault(FileSystem::WriteFault{.failAfterBytes = Json::ToText(after).size() / 2});

    FileUtils::SaveObject(after, "UserInfo.json");

    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Could not save UserInfo.json"));
    EXPECT_EQ(_folder.Text("UserInfo.json"), beforeText);
    EXPECT_EQ(FileUtils::LoadObject("UserInfo.json", RichDefault), before);
    // A failed save must not leave its partial temporary file behind.
    EXPECT_FALSE(_folder.Exists("UserInfo.json.tmp"));
}

TEST_F(FileUtilsTest, AWriteCutShortByACrashLeavesTheLastGoodRecordReadable)
{
    UserInfo before;
    before.SetDiamonds(40);
    FileUtils::SaveObject(before, "UserInfo.json");
    // Twenty bytes is less than a full UserInfo text, so the record is cut short. With crash set,
    // the test demands nothing about leftovers, only that the earlier record still loads.
    FileSystem::SetWriteFault(FileSystem::WriteFault{.failAfterBytes = 20, .crash = true});
    FileUtils::SaveObject(UserInfo(), "UserInfo.json");
    FileSystem::SetWriteFault(std::nullopt);

    EXPECT_EQ(FileUtils::LoadObject("UserInfo.json", RichDefault), before);
}

TEST_F(FileUtilsTest, SaveObjectCreatesNoSubFolder)
{
    // PlateInfo does not exist yet, so the save must warn and leave it missing. The same call
    // succeeds below once the folder has been made.
    FileUtils::SaveObject(OrderRecord{1, 3.0f, false}, "PlateInfo/Plate_00.json");

    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Could not save PlateInfo/Plate_00.json"));
    EXPECT_FALSE(_folder.Exists("PlateInfo"));

    std::filesystem::create_directory(_folder.File("PlateInfo"));
    FileUtils::SaveObject(OrderRecord{1, 3.0f, false}, "PlateInfo/Plate_00.json");
    EXPECT_EQ(_folder.Text("PlateInfo/Plate_00.json"), R"({"OrderNumber":1,"OrderStars":3.0,"DayWasCompleted":false})");
}

TEST_F(FileUtilsTest, SaveObjectCreatesTheSaveFolderItself)
{
    // Points storage at a folder that does not exist yet; unlike a subfolder in a record's name,
    // this one is created by the save.
    Storage::SetDataPath(_folder.Path() / "first-run");

    FileUtils::SaveObject(UserInfo(), "UserInfo.json");

    EXPECT_TRUE(_folder.Exists("first-run/UserInfo.json"));
}

TEST_F(FileUtilsTest, NamesThatLeaveTheSaveFolderAreRefused)
{
    // The save folder sits one level down, so an escape would land in _folder itself.
    Storage::SetDataPath(_folder.Path() / "save");
    std::filesystem::create_directories(_folder.Path() / "save" / "PlateInfo");
    _folder.Write("outside.json", R"({"_money":999})");
    // The second name enters a folder that exists and then climbs twice; the third climbs with
    // backslashes, which POSIX treats as ordinary characters in a name.
    const char* names[] = {"../outside.json", "PlateInfo/../../outside.json", "PlateInfo/..\\..\\outside.json"};
    for (const char* name : names) {
        LogCapture log;

        FileUtils::SaveObject(UserInfo(), name);
        const UserInfo loaded = FileUtils::LoadObject(name, RichDefault);

        // One refusal comes from the save and one from the load. Getting 77 below and not 999
        // shows that the outside record was not what came back.
        EXPECT_EQ(log.Count(LogLevel::Error), 2) << name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Refused file name outside the save folder")) << name;
        EXPECT_EQ(loaded.Money(), 77) << name;
    }
    // Joining an absolute path with operator/ of std::filesystem drops the left side, so merely
    // prefixing the save folder would not contain this name.
    const std::string absolute = _folder.File("outside.json").string();
    FileUtils::SaveObject(UserInfo(), absolute);
    EXPECT_EQ(FileUtils::LoadObject(absolute, RichDefault).Money(), 77);

    EXPECT_EQ(_folder.Text("outside.json"), R"({"_money":999})");
    EXPECT_EQ(FileSystem::ListFiles(_folder.Path() / "save"), std::vector<std::string>{});
}

} // namespace
} // namespace voralind
