// Every event the game reports reaches the service with its name, value and
// parameters in the order sent; a service that is not there or fails throws.
#include "platform/sdk/Analytics.h"
#include "services/AnalyticsEvents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

namespace voralind {
namespace {

// Sends each event helper's call through a recording service and compares what arrives with a
// table of expected events, then checks the failure paths and the service that writes to a file.
// The fixture puts a fresh recorder into the static Analytics slot before each test and empties
// the slot afterwards, because the helpers take no service argument and reach it only there. The
// last test stands outside the fixture, since it calls its own FileAnalytics object directly.
class AnalyticsEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        recorder = std::make_shared<RecordingAnalytics>();
        Analytics::SetService(recorder);
    }
    void TearDown() override { Analytics::SetService(nullptr); }
    std::shared_ptr<RecordingAnalytics> recorder;
};

TEST_F(AnalyticsEventsTest, EveryEventCarriesItsNameAndParametersInOrder)
{
    using namespace AnalyticsEvents;
    struct Case {
        // Held as a function so that building the table sends nothing; a row's event goes out only
        // when the loop calls it.
        std::function<void()> send;
        AnalyticsEvent expected;
    };
    const Case cases[] = {
        {[] { LogCraftStartedEvent("Plate_00"); }, {"Craft Started", 1, {{"PlateName", "Plate_00"}}}},
        {[] { LogPlateStarted("Plate_01", 2, 3, 11); },
         {"Craft Finished", 1, {{"PlateName", "Plate_01"}, {"Day", 2}, {"OrderIndexInDay", 3}, {"PlateNumber", 11}}}},
        {[] { LogCraftFinishedEvent("Plate_02", 1, 4, 2.5f, 9); },
         {"Craft Finished",
          1,
          {{"PlateName", "Plate_02"}, {"Stars", 2.5f}, {"Day", 1}, {"OrderIndexInDay", 4}, {"PlateNumber", 9}}}},
        {[] { LogStageCompleteEvent("Molding", "Plate_03"); },
         {"StageComplete", 1, {{"StageName", "Molding"}, {"PlateName", "Plate_03"}}}},
        {[] { LogDoneClicked("Plate_04", "Cutting"); }, {"DoneClicked", 1, {{"Plate", "Plate_04"}, {"stateName", "Cutting"}}}},
        {[] { LogHighScoreAchivedEvent("Plate_05", 3.0f); },
         {"High Score Achived", 1, {{"PlateName", "Plate_05"}, {"Stars", 3.0f}}}},
        {[] { LogMinimumScoreAchivedEvent("Plate_06", 1.0f); },
         {"MinimumScoreAchived", 1, {{"PlateName", "Plate_06"}, {"StarsAmount", 1.0f}}}},
        {[] { LogDayCompleteEvent(1); }, {"DayComplete", 1, {{"DayComplete", 1}}}},
        {[] { LogRewardedGet("DiamondsDayEnd"); }, {"DiamondsDayEnd", 1, {{"reward", "DiamondsDayEnd"}}}},
        {[] { LogInteriorUpgrade("Floor", 2); }, {"InteriorUpgrade", 1, {{"upgradeType", "Floor"}, {"level", 2}}}},
        {[] { LogGiftAppeared("Stove_gift", 0); }, {"GiftAppeared", 1, {{"giftName", "Stove_gift"}, {"giftIndex", 0}}}},
        {[] { LogGiftGet("Stove_gift", 1); }, {"GiftGet", 1, {{"giftName", "Stove_gift"}, {"giftIndex", 1}}}},
        {[] { LogGiftSkip("Stove_gift", 2); }, {"GiftSkip", 1, {{"giftName", "Stove_gift"}, {"giftIndex", 2}}}},
        {[] { LogLevelQuitEvent("Plate_07"); }, {"Level Quit", 1, {{"PlateName", "Plate_07"}}}},
        {[] { LogTotalPlatesCraftedEvent(1, 4.0f); }, {"TotalPlatesCrafted", 4.0f, {{"inc", 1}}}},
    };
    for (const Case& c : cases) {
        // All rows share one recorder, so without this the second row would find two events and
        // fail the size check.
        recorder->events.clear();
        c.send();
        // An assertion that ends the test, because the next line indexes the first event.
        ASSERT_EQ(recorder->events.size(), 1u) << c.expected.name;
        const AnalyticsEvent& got = recorder->events[0];
        EXPECT_EQ(got.name, c.expected.name);
        EXPECT_EQ(got.valueToSum, c.expected.valueToSum) << c.expected.name;
        EXPECT_EQ(got.parameters, c.expected.parameters) << c.expected.name;
    }
}

TEST_F(AnalyticsEventsTest, FailuresReachTheCaller)
{
    recorder->failing = true;
    EXPECT_THROW(AnalyticsEvents::LogStageCompleteEvent("Baking", "Plate_00"), AnalyticsError);
    // The second way to fail: first a service that is present but failing, now none at all. Both
    // must throw the same type.
    Analytics::SetService(nullptr);
    EXPECT_THROW(AnalyticsEvents::LogCraftStartedEvent("Plate_00"), AnalyticsError);
}

TEST(FileAnalyticsTest, AppendsOneJsonLinePerEvent)
{
    // The process id keeps two runs at the same time from sharing a folder, and the removal below
    // clears what an earlier process with the same id may have left.
    const auto dir = std::filesystem::temp_directory_path() / ("voralind-analytics-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    FileAnalytics service(dir / "analytics.jsonl");
    EXPECT_THROW(service.LogAppEvent({"x", 1, {}}), AnalyticsError) << "not initialised yet";
    bool ready = false;
    service.Initialize([&] { ready = true; });
    // Checked straight after the call, so the callback has to run before Initialize returns.
    EXPECT_TRUE(ready);
    // The test does not create the folder after removing it, so the service has to make it for the
    // file to be readable below.
    service.LogAppEvent({"StageComplete", 1, {{"StageName", "Molding"}, {"PlateName", "Plate_00"}}});
    service.LogAppEvent({"DayComplete", 1, {{"DayComplete", 2}}});
    std::ifstream in(dir / "analytics.jsonl");
    std::string first;
    std::string second;
    std::getline(in, first);
    std::getline(in, second);
    // The value 1 is written as 1.0 while the integer parameter in the second line stays 2, and
    // StageName stays ahead of PlateName as sent rather than sorted.
    EXPECT_EQ(first, R"({"event":"StageComplete","value":1.0,"parameters":{"StageName":"Molding","PlateName":"Plate_00"}})");
    EXPECT_EQ(second, R"({"event":"DayComplete","value":1.0,"parameters":{"DayComplete":2}})");
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace voralind
