// The autoplay loop through the start screen: the bot taps Start, crafts every plate
// design of the game in turn, headless, by touch, and each craft ends well.
#include "app/Autoplay.h"
#include "data/CraftingObjectSO.h"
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
        SCOPED_TRACE(CraftSummaryLine(int(i) + 1, summary));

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
    }
    // Back at the first design, one round later.
    Step();
    EXPECT_EQ(DayInfo::Load(), DayInfo(1, 0));
    ASSERT_NE(MegaGameData::PlateInfo(), nullptr);
    EXPECT_EQ(MegaGameData::PlateInfo()->CraftingObjectSo, designs.front());
    EXPECT_EQ(MegaGameData::OrderNumber(), int(designs.size()));
}

} // namespace
} // namespace voralind::testing
