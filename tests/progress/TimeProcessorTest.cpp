// The crafted-plate keeper and its coin ledger: the sold check when it is created, the
// ledger's text, preference and event, and the one-instance rule.
//
// Ideas for future tests: creation dates around a daylight-saving change.
#include "progress/TimeProcessor.h"

#include "platform/Core.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Text.h"
#include "progress/SaveSystem.h"
#include "tests/support/GameTest.h"

#include <gtest/gtest.h>

#include <chrono>

namespace voralind::testing {
namespace {

using std::chrono::seconds;
using std::chrono::system_clock;

// Runs the keeper against a clock that stands still and against real files in the test's save
// folder. Tests write plate records first and then call Create, because the keeper reads and sells
// plates as it starts.
class TimeProcessorTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // Cut to whole seconds, since a written date holds no fractions. Otherwise a plate dated
        // exactly 1800 seconds back would not read back as exactly that old.
        now = std::chrono::floor<seconds>(system_clock::now());
        // The lambda reads the member on every call, so a test that changes now moves the keeper's
        // clock as well.
        TimeProcessor::SetClock([this] { return now; });
    }
    void TearDown() override
    {
        // The clock is static and holds this fixture's address, so it must be cleared before the
        // fixture is gone; the next test would otherwise call into a dead object.
        TimeProcessor::SetClock(nullptr);
        GameTest::TearDown();
    }

    std::filesystem::path Saves() const { return _saveFolder.Path() / "Resources" / "Saves"; }
    // One folder per plate, named after it, with the record always under the same file name.
    std::filesystem::path InfoFile(std::string_view plate) const { return Saves() / plate / "blankInfo.txt"; }
    // An ASSERT in a helper leaves only the helper: the test is marked as failed but goes on.
    void WriteInfo(std::string_view plate, std::string_view text) const
    {
        // The folder has to exist before the file can be written into it.
        ASSERT_TRUE(FileSystem::CreateFolder(Saves() / plate));
        ASSERT_TRUE(FileSystem::WriteTextAtomic(InfoFile(plate), text));
    }
    // The folder takes the record's own plate name, so the name must be set before the call.
    void WriteRecord(const BlankInfo& record) const { WriteInfo(record.plateName, Json::ToText(record)); }
    // A file that cannot be read gives a marker text, so comparisons fail with a readable message
    // instead of dereferencing an empty optional.
    std::string Info(std::string_view plate) const { return FileSystem::ReadText(InfoFile(plate)).value_or("<missing>"); }

    // A store scene with the keeper and its money text.
    TimeProcessor& Create()
    {
        LoadScene([this](Engine& engine) {
            SceneObject* keeper = engine.CreateObject("TimeProcessor");
            processor = keeper->AddComponent<TimeProcessor>();
            text = engine.CreateObject("Money")->AddComponent<Text>();
            // The text is handed over before the step, so that the keeper can already show the
            // loaded ledger when it starts.
            processor->SetTotalMoneyText(text);
        });
        Step();
        return *processor;
    }
    // Null when no record carries the name. The pointer leads into the current keeper's list, so
    // look the record up again after another Create.
    const BlankInfo* Record(std::string_view plate) const
    {
        for (const BlankInfo& r : processor->CraftedBLankInfoList()) {
            if (r.plateName == plate) {
                return &r;
            }
        }
        return nullptr;
    }

    system_clock::time_point now;
    TimeProcessor* processor = nullptr;
    Text* text = nullptr;
};

TEST_F(TimeProcessorTest, TheLedgerShowsWholeCoinsRoundingHalvesToEven)
{
    TimeProcessor& keeper = Create();
    // The pairs tell rounding to even from rounding away from zero: 2.5 gives 2 and 3.5 gives 4,
    // 0.5 gives 0 and 1.5 gives 2. The -0.4 row also demands "0$" and not "-0$".
    const struct {
        float value;
        const char* shown;
    } cases[] = {{2.5f, "2$"},   {3.5f, "4$"},  {0.5f, "0$"},     {1.5f, "2$"},        {0.0f, "0$"},
                 {-0.4f, "0$"},  {-2.5f, "-2$"}, {1234.6f, "1235$"}, {20100.0f, "20100$"}};
    for (const auto& c : cases) {
        keeper.SetTotalMoneyEarned(c.value);
        EXPECT_EQ(text->GetText(), c.shown) << c.value;
        // Rounding is for display only; if the rounded value were stored, each change would lose a
        // fraction.
        EXPECT_EQ(keeper.TotalMoneyEarned(), c.value) << "the ledger keeps the exact value";
    }
}

TEST_F(TimeProcessorTest, EveryLedgerChangeIsSavedAndAnnounced)
{
    TimeProcessor& keeper = Create();
    int announced = 0;
    keeper.OnMoneyChanged().Add([&] { ++announced; });

    // 100 + 25.5 - 50 = 75.5, shown as 76 because that is the even neighbour. All the amounts are
    // exact in binary, so the checks can compare floats for equality.
    keeper.SetTotalMoneyEarned(100.0f);
    keeper.IncrementMoney(25.5f);
    keeper.DecreaseMoney(50.0f);

    EXPECT_EQ(keeper.TotalMoneyEarned(), 75.5f);
    EXPECT_EQ(text->GetText(), "76$");
    // One event for each of the three calls, whichever method made the change.
    EXPECT_EQ(announced, 3);
    // Drops the values held in memory; what is read next must come from the file. The fallback of
    // -1 would show that the key is missing.
    Preferences::Reload();
    EXPECT_EQ(SaveSystem::LoadMFloatFromPrefs("money", -1.0f), 75.5f) << "on disk, not only in memory";
}

TEST_F(TimeProcessorTest, TheLedgerIsReadBackWhenTheSceneComesAgain)
{
    Create().SetTotalMoneyEarned(640.0f);
    Preferences::Reload(); // as a new run of the app would

    TimeProcessor& again = Create();

    EXPECT_EQ(again.TotalMoneyEarned(), 640.0f);
    EXPECT_EQ(text->GetText(), "640$");
}

TEST_F(TimeProcessorTest, ANewPlayerStartsWithAnEmptyLedgerAndFirstLaunchZero)
{
    TimeProcessor& keeper = Create();

    EXPECT_EQ(keeper.TotalMoneyEarned(), 0.0f);
    EXPECT_EQ(text->GetText(), "0$");
    // Zero means that no earlier run has ended yet; quitting turns it to 1.
    EXPECT_EQ(keeper.FirstLaunch(), 0);
    EXPECT_TRUE(keeper.CraftedBLankInfoList().empty());
    EXPECT_TRUE(FileSystem::IsFolder(Saves())) << "the store folder is made on the way";
}

TEST_F(TimeProcessorTest, QuittingMarksTheFirstLaunchOverAndSavesTheLedger)
{
    TimeProcessor& keeper = Create();
    keeper.SetTotalMoneyEarned(12.0f);
    // Setting the ledger has already saved 12, so without this overwrite the test would pass even
    // if quitting saved nothing.
    Preferences::SetFloat("money", 0.0f); // something else wrote over it

    GetEngine().Quit();
    Preferences::Reload();

    EXPECT_EQ(Preferences::GetInt("firstLaunch", 0), 1);
    EXPECT_EQ(Preferences::GetFloat("money", -1.0f), 12.0f);
    // The keeper made now reads the flag the last run left behind.
    EXPECT_EQ(Create().FirstLaunch(), 1);
}

// A phone may kill the game in the background with no quit: the quit's saves happen on
// the way there, from the file itself (it was deleted behind the game's back here).
TEST_F(TimeProcessorTest, GoingToTheBackgroundSavesWhatQuittingSaves)
{
    TimeProcessor& keeper = Create();
    keeper.SetTotalMoneyEarned(7.5f);
    // Setting the ledger had already saved it, so the old file would hide whether going to the
    // background writes anything.
    ASSERT_TRUE(FileSystem::Delete(Storage::DataPath() / Preferences::kFileName));

    GetEngine().EnterBackground();
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("firstLaunch", 0), 1);
    EXPECT_EQ(Preferences::GetFloat("money", -1.0f), 7.5f);

    // Coming back writes nothing more, and the game goes on where it was.
    ASSERT_TRUE(FileSystem::Delete(Storage::DataPath() / Preferences::kFileName));
    GetEngine().EnterForeground();
    // The file deleted just above must stay away; if it were back, returning to the foreground
    // would have saved.
    EXPECT_FALSE(FileSystem::Exists(Storage::DataPath() / Preferences::kFileName));
    EXPECT_EQ(keeper.TotalMoneyEarned(), 7.5f);
}

TEST_F(TimeProcessorTest, PlatesWhoseWaitIsOverAreSoldAndSaved)
{
    // A waiting plate is sold once its age reaches its wait: at 1800 of 1800 seconds it is, at
    // 1000 of 1800 it is not. A date an hour ahead gives an age of -3600, below any wait. A plate
    // with no date counts as old enough whatever its wait. Plates that are already sold or
    // finished are left alone.
    const struct {
        const char* plate;
        float remainingTime;
        int ageSeconds; // -1: no date
        CraftedPlateStatus status;
        CraftedPlateStatus expected;
    } cases[] = {
        {"Waiting", 1800.0f, 1000, CraftedPlateStatus::WAITING, CraftedPlateStatus::WAITING},
        {"JustDone", 1800.0f, 1800, CraftedPlateStatus::WAITING, CraftedPlateStatus::SOLD},
        {"LongDone", 1800.0f, 40000, CraftedPlateStatus::WAITING, CraftedPlateStatus::SOLD},
        {"FromTheFuture", 10.0f, -3600, CraftedPlateStatus::WAITING, CraftedPlateStatus::WAITING},
        {"NoDate", 7200.0f, -1, CraftedPlateStatus::WAITING, CraftedPlateStatus::SOLD},
        {"AlreadySold", 1800.0f, 1000, CraftedPlateStatus::SOLD, CraftedPlateStatus::SOLD},
        {"Finished", 0.0f, 40000, CraftedPlateStatus::FINISHED, CraftedPlateStatus::FINISHED},
    };
    // Each file's text as first written, to tell afterwards which files were written again.
    std::map<std::string, std::string> before;
    for (const auto& c : cases) {
        BlankInfo record;
        record.plateName = c.plate;
        record.remainingTime = c.remainingTime;
        record.craftedPlateStatus = c.status;
        if (c.ageSeconds != -1) {
            // A negative age lands in the future: now - (-3600) is an hour ahead.
            record.creationDateTime = TimeProcessor::FormatDateTime(now - seconds(c.ageSeconds));
        }
        WriteRecord(record);
        before[c.plate] = Info(c.plate);
    }

    // The sold check happens in here, so all the records must be on disk by now.
    Create();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.plate);
        const BlankInfo* record = Record(c.plate);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->craftedPlateStatus, c.expected);
        const std::optional<BlankInfo> saved = Json::Parse<BlankInfo>(Info(c.plate));
        ASSERT_TRUE(saved);
        EXPECT_EQ(*saved, *record) << "the file says what the list says";
        // Rewriting is expected exactly where the status changes, which is in the JustDone,
        // LongDone and NoDate rows.
        const bool changed = c.status != c.expected;
        EXPECT_EQ(Info(c.plate) != before[c.plate], changed) << "only sold plates are rewritten";
    }
    // A missing date is an ordinary case and logs nothing, while a date that cannot be read gives
    // a warning.
    EXPECT_TRUE(_log.Entries().empty());
}

TEST_F(TimeProcessorTest, PlatesFromTheFinishStageAreSoldInTheirOwnFolders)
{
    // These records carry no plate name, date, wait or status. The keeper has to take the name
    // from the folder, and with no date the plate is sold at once.
    WriteInfo("Plate_00", R"({"blendShapesArray":[0.0,100.0],"mainColor":{"r":1.0,"g":1.0,"b":1.0,"a":1.0},"stars":2.5})");
    WriteInfo("Plate_03", R"({"blendShapesArray":[5.0],"mainColor":{"r":0.5,"g":0.5,"b":0.5,"a":1.0},"stars":1.0})");

    Create();

    // An empty plate name would drop out of the path and put the record straight into the Saves
    // folder.
    EXPECT_FALSE(FileSystem::Exists(Saves() / "blankInfo.txt")) << "no stray record beside the plate folders";
    for (auto [plate, stars] : {std::pair{"Plate_00", "\"stars\":2.5"}, std::pair{"Plate_03", "\"stars\":1.0"}}) {
        SCOPED_TRACE(plate);
        ASSERT_NE(Record(plate), nullptr);
        EXPECT_EQ(Record(plate)->craftedPlateStatus, CraftedPlateStatus::SOLD);
        const std::optional<BlankInfo> saved = Json::Parse<BlankInfo>(Info(plate));
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->plateName, plate);
        EXPECT_EQ(saved->craftedPlateStatus, CraftedPlateStatus::SOLD);
        // Looked for in the raw text: the rewrite must carry the stars through although the keeper
        // has no use for them when it sells.
        EXPECT_NE(Info(plate).find(stars), std::string::npos) << "the gallery still finds its stars: " << Info(plate);
    }

    // Next time they are sold already and stay as they are.
    const std::string saved = Info("Plate_00");
    Create();
    // Sold plates are not written again, so the text must be the same to the last character.
    EXPECT_EQ(Info("Plate_00"), saved);
}

TEST_F(TimeProcessorTest, AnUnreadableDateCountsAsLongAgoWithAWarning)
{
    BlankInfo record;
    record.plateName = "Plate_05";
    // About 31 years in seconds, so only a date taken as very long ago can end this wait.
    record.remainingTime = 1e9f;
    record.creationDateTime = "yesterday at noon";
    WriteRecord(record);

    Create();

    EXPECT_EQ(Record("Plate_05")->craftedPlateStatus, CraftedPlateStatus::SOLD);
    // The warning quotes the text, which helps to find the bad record.
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "yesterday at noon"));
}

TEST_F(TimeProcessorTest, ASecondKeeperRemovesItselfAndTheFirstStays)
{
    TimeProcessor& first = Create();
    first.SetTotalMoneyEarned(30.0f);

    SceneObject* extra = GetEngine().CreateObject("Another");
    // The keeper exists already, so this one must not take over as the instance, not even until it
    // is destroyed.
    auto* second = extra->AddComponent<TimeProcessor>();
    // Turns false once the object is destroyed. The raw pointers extra and second must not be used
    // after the step.
    Ref<SceneObject> extraRef(extra);
    EXPECT_EQ(TimeProcessor::Instance(), &first);
    EXPECT_NE(second, &first);
    Step();

    EXPECT_FALSE(extraRef) << "its object is destroyed";
    EXPECT_EQ(TimeProcessor::Instance(), &first);
    // The second keeper must go without saving or resetting the ledger that the first one holds.
    EXPECT_EQ(first.TotalMoneyEarned(), 30.0f);
}

TEST_F(TimeProcessorTest, TheInstanceGoesWithItsScene)
{
    Create();
    ASSERT_NE(TimeProcessor::Instance(), nullptr);

    // An empty scene replaces the one with the keeper. If the instance stayed set, it would point
    // to a destroyed component.
    LoadScene([](Engine&) {});

    EXPECT_EQ(TimeProcessor::Instance(), nullptr);
}

TEST(TimeProcessorDatesTest, DatesReadBackAsWritten)
{
    // Whole seconds again, or the value read back could not be equal. Fifty hours back puts the
    // date on another day than today.
    const auto time = std::chrono::floor<seconds>(system_clock::now()) - std::chrono::hours(50);

    const std::string text = TimeProcessor::FormatDateTime(time);

    // Ten characters of date, one separator and eight of time.
    EXPECT_EQ(text.size(), 19u) << text;
    EXPECT_EQ(TimeProcessor::ParseDateTime(text), time);
    std::string withT = text;
    // Index 10 is the separator right after the date; a T is accepted there as well as the space
    // that is written.
    withT[10] = 'T';
    EXPECT_EQ(TimeProcessor::ParseDateTime(withT), time);
}

TEST(TimeProcessorDatesTest, OtherTextIsNoDate)
{
    // Values out of range (month 13, day 32, hour 24, minute 61) are refused and not carried over
    // into the next unit. The whole text must match too: a date alone, trailing words or other
    // separators give no date.
    for (const char* text : {"", "2026-01-02", "2026-13-01 00:00:00", "2026-01-32 00:00:00", "2026-01-02 24:00:00",
                             "2026-01-02 10:61:00", "2026-01-02 10:00:00 extra", "2026/01/02 10:00:00",
                             "2026-01-02_10:00:00", "garbage"}) {
        EXPECT_EQ(TimeProcessor::ParseDateTime(text), std::nullopt) << text;
    }
}

} // namespace
} // namespace voralind::testing
