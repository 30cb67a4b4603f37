// The autoplay loop through the store: the bot taps the craft button, crafts, taps
// through the reward panels, headless, by touch, for two whole days; the save folder then
// holds exactly what the orders earned.
#include "app/Autoplay.h"
#include "data/CraftingObjectSO.h"
#include "data/ProgressLevelListSO.h"
#include "platform/Host.h"
#include "progress/DayInfo.h"
#include "progress/FileUtils.h"
#include "progress/OrderBooking.h"
#include "progress/OrderData.h"
#include "tests/support/TracingWorkshop.h"
#include "tools/patterns/DayList.h"

#include <map>
#include <set>

namespace voralind::testing {
namespace {

// Plays orders from the store with a bot and compares what each craft reports with the state left
// behind. The first test runs the pieces of the first two days, adds up coins and diamonds, keeps
// the stars per piece, and then reads the player, day and order records back from the save folder.
// The second builds its own engine, host and frame loop instead of using the tracing fixture, and
// plays one order to check the loop's frame count and timing against the engine and the summary.
class StoreAutoplayTest : public TracingWorkshop {};

TEST_F(StoreAutoplayTest, TheBotPlaysTwoWholeDaysAndTheSaveFolderHoldsWhatTheyEarned)
{
    const std::vector<std::vector<std::string>> days = DayList::Days();
    Game().LoadScene(StoreSceneIndex);

    int64_t coins = 0;
    int64_t diamonds = 0;
    int craft = 0;
    // Keyed by piece, so a piece crafted again overwrites its earlier stars, just as its record
    // file is expected to hold the latest result.
    std::map<std::string, int32_t> stars;
    for (int day = 0; day < 2; ++day) {
        const std::vector<std::string>& pieces = days[size_t(day)];
        for (size_t i = 0; i < pieces.size(); ++i) {
            const CraftSummary summary = PlayOrderFromStore(Game(), *bot);
            // Five is the number of pieces in the first two days together; the completed orders
            // and the last order number checked below rest on the same sum.
            SCOPED_TRACE(CraftSummaryLine(++craft, 5, summary));
            EXPECT_EQ(summary.design, pieces[i]) << "the day's pieces in order";
            EXPECT_EQ(summary.day, day);
            EXPECT_EQ(summary.order, int(i));
            EXPECT_TRUE(summary.finished);
            EXPECT_GE(summary.stars, 2);
            EXPECT_GT(summary.coins, 0) << "the order-complete panel paid";
            const bool lastOfDay = i + 1 == pieces.size();
            // Compares two truth values, so it fails both when an earlier order pays diamonds and
            // when the day's last order pays none.
            EXPECT_EQ(summary.diamonds > 0, lastOfDay) << "diamonds only for a completed day";
            EXPECT_EQ(GetEngine().ActiveSceneIndex(), StoreSceneIndex);
            coins += summary.coins;
            diamonds += summary.diamonds;
            stars[pieces[i]] = summary.stars;
        }
    }

    // The save folder, field by field.
    const UserInfo player = FileUtils::LoadObject(MegaGameData::USER_INFO_FILE_NAME, [] { return UserInfo(); });
    EXPECT_EQ(player.Money(), coins) << "coins are the sum of the orders' payouts";
    EXPECT_EQ(player.Diamonds(), diamonds);
    EXPECT_EQ(player.CompletedOrders(), 5);
    // Days and orders count from 0 here: days 0 and 1 are done, so the next is order 0 of day 2.
    EXPECT_EQ(DayInfo::Load(), DayInfo(2, 0));
    EXPECT_FALSE(OrderBooking::Load()) << "no booking left open";
    EXPECT_FALSE(FileSystem::Exists(_saveFolder.Path() / OrderBooking::FILE_NAME));
    std::set<std::string> records;
    for (const std::string& file : FileSystem::ListFiles(_saveFolder.Path() / OrderData::FOLDER)) {
        records.insert(file);
    }
    std::set<std::string> expected;
    for (const auto& [piece, pieceStars] : stars) {
        expected.insert(piece + ".json");
        const OrderData record =
            FileUtils::LoadObject(OrderData::FileName(piece), [] { return OrderData(); });
        EXPECT_EQ(record.OrderStars, float(pieceStars)) << piece << ": the latest result";
    }
    EXPECT_EQ(records, expected) << "one record per piece";
    // Day 1 ended with Plate_06 (order 5): its record holds the day's diamonds.
    const OrderData last = FileUtils::LoadObject(OrderData::FileName(days[1].back()), [] { return OrderData(); });
    EXPECT_EQ(last.OrderNumber, 5);
    EXPECT_TRUE(last.DayWasCompleted);
    // The record counts days from 1, so the day that the loop calls 1 is stored as 2.
    EXPECT_EQ(last.DayNumber, 2);
    // Only the last order of a day pays diamonds, so the total less day 0's share is day 1's: with
    // 4 and then 6 earned, 10 - 4 = 6. This needs day 0's last piece not to be crafted again on
    // day 1, since a piece has one record.
    EXPECT_EQ(last.DiamondsForOrder, diamonds - FileUtils::LoadObject(OrderData::FileName(days[0].back()), [] {
                                                    return OrderData();
                                                }).DiamondsForOrder);
    // The next order is day 2's first.
    ASSERT_NE(MegaGameData::PlateInfo(), nullptr);
    EXPECT_EQ(MegaGameData::PlateInfo()->CraftingObjectSo->AssetName(), days[2][0]);
}

// The game program's own loop (the window's, here on the host without a window) played
// by the same bot: one order through the store.
class HostLoopAutoplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TemplateFiles::Install();
        BuiltinComponents::Register();
        PatternTemplates::Register();
        MegaGameData::Reset();
        Analytics::SetService(analytics);
        Random::InitState(1);
    }
    void TearDown() override
    {
        Analytics::SetService(nullptr);
        MegaGameData::Reset();
        Resources::SetTemplateLoader(nullptr);
        Resources::UnregisterAllTemplates();
    }

    LogCapture _log;
    TempSaveFolder _saveFolder;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

TEST_F(HostLoopAutoplayTest, TheBotPlaysACraftThroughTheProgramsFrameLoop)
{
    Engine engine;
    engine.Input().SetScreenSize({540.0f, 960.0f});
    HeadlessHost host;
    FrameLoop game(engine, &host);
    int64_t frames = 0;
    // Set before the first frame is run; an earlier frame would leave this count behind the
    // engine's.
    game.SetFrameObserver([&frames](const FrameTiming&) { ++frames; });
    RegisterScenes(engine);
    WorkshopBot bot(game);

    const CraftSummary summary = PlayOrderFromStore(game, bot);
    EXPECT_EQ(summary.design, "Plate_00");
    EXPECT_TRUE(summary.finished);
    EXPECT_GE(summary.stars, 2);
    EXPECT_EQ(engine.ActiveSceneIndex(), StoreSceneIndex);
    EXPECT_EQ(engine.FrameCount(), frames) << "every frame went through the driver";
    // The summary's time leaves out one frame: 601 frames give 600 / 60 = 10 seconds. The
    // tolerance of 0.1 seconds amounts to six frames.
    EXPECT_NEAR(summary.seconds, double(frames - 1) / 60.0, 0.1) << "all but the store's first frame";
}

} // namespace
} // namespace voralind::testing
