// The autoplay loop through the start screen: the bot taps Start, crafts every plate
// design of the game in turn, headless, by touch, and each craft ends well.
#include "app/Autoplay.h"
#include "data/CraftingObjectSO.h"
#include "platform/Host.h"
#include "progress/DayInfo.h"
#include "scenes/StartScene.h"
#include "tests/support/TracingWorkshop.h"

namespace voralind::testing {
namespace {

class StartScreenAutoplayTest : public TracingWorkshop {};

TEST_F(StartScreenAutoplayTest, TheBotCraftsEveryDesignInTurnWithAtLeastTwoStars)
{
    const std::vector<const CraftingObjectSO*> designs = StartScene::Designs();
    ASSERT_FALSE(designs.empty());
    Game().LoadScene(StoreSceneIndex);

    for (size_t i = 0; i < designs.size(); ++i) {
        const std::string name = designs[i]->AssetName();
        analytics->events.clear();
        const CraftSummary summary = PlayCraftFromStartScreen(Game(), *bot);
        SCOPED_TRACE(CraftSummaryLine(int(i) + 1, int(designs.size()), summary));

        EXPECT_EQ(summary.design, name) << "designs in turn";
        EXPECT_TRUE(summary.finished);
        EXPECT_GE(summary.stars, 2);
        EXPECT_GE(summary.score, 1.0f);
        // Every working stage pays at least its flat 10 coins.
        const int stages = 2 + (designs[i]->PaintingIsEnabled() ? 1 : 0) + (StageEvents("Shaping") > 0 ? 1 : 0);
        EXPECT_GE(summary.coins, 10 * stages);
        EXPECT_GT(summary.seconds, 1.0);
        EXPECT_EQ(StageEvents("Baking"), 1);
        EXPECT_EQ(StageEvents("Painting"), designs[i]->PaintingIsEnabled() ? 1 : 0);
        EXPECT_EQ(GetEngine().ActiveSceneIndex(), StoreSceneIndex) << "back on the start screen";
        // The order booked there holds what the finish stage wrote into it.
        const StartScene* screen = FindObjectOfType<StartScene>();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->FinishedOrder(), nullptr);
        EXPECT_EQ(screen->FinishedOrder()->CraftingObjectSo, designs[i]);
        EXPECT_EQ(screen->FinishedOrder()->Stars, summary.stars);
        EXPECT_EQ(screen->FinishedOrder()->PlateMoney, summary.coins);
    }
    // Back at the first design, one round later.
    Step();
    EXPECT_EQ(DayInfo::Load(), DayInfo(1, 0));
    ASSERT_NE(MegaGameData::PlateInfo(), nullptr);
    EXPECT_EQ(MegaGameData::PlateInfo()->CraftingObjectSo, designs.front());
    EXPECT_EQ(MegaGameData::OrderNumber(), int(designs.size()));
}

// The game program's own loop (the window's, here on the host without a window) played
// by the same bot: one craft through the start screen.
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
    game.SetFrameObserver([&frames](const FrameTiming&) { ++frames; });
    RegisterScenes(engine);
    WorkshopBot bot(game);

    const CraftSummary summary = PlayCraftFromStartScreen(game, bot);
    EXPECT_EQ(summary.design, StartScene::Designs().front()->AssetName());
    EXPECT_TRUE(summary.finished);
    EXPECT_GE(summary.stars, 2);
    EXPECT_EQ(engine.ActiveSceneIndex(), StoreSceneIndex);
    EXPECT_EQ(engine.FrameCount(), frames) << "every frame went through the driver";
    EXPECT_NEAR(summary.seconds, double(frames - 1) / 60.0, 0.1) << "all but the screen's first frame";
}

} // namespace
} // namespace voralind::testing
