// Cutting and painting a real plate design by touch, as the autoplay bot plays them:
// every relief line traced with the knife, every colour line with the brush, every
// stamp tapped; both stages end by themselves with a good score.
#include "tests/support/TracingWorkshop.h"

namespace voralind::testing {
namespace {

class TracingStagesTest : public TracingWorkshop {};

TEST_F(TracingStagesTest, APlateDesignIsCutAndPaintedByStrokesAlongItsLines)
{
    const CraftingObjectSO* design = DataAssets::Get<CraftingObjectSO>("Plate_00");
    ASSERT_NE(design, nullptr);
    LoadDesign(design);
    ASSERT_TRUE(bot->PlayUntil(GameStateEnum::CUTTING, 30.0f));
    ASSERT_NE(TracingGame()->PatternHolder(), nullptr);
    EXPECT_TRUE(bot->PlayTracingStage(120.0f));
    ASSERT_EQ(Stage(), GameStateEnum::PAINT);
    const float cuttingStars = Manager().Params()->Stars();
    EXPECT_GE(cuttingStars, 2.5f);
    EXPECT_EQ(StageEvents("Cutting"), 1);

    EXPECT_TRUE(bot->PlayTracingStage(120.0f));
    EXPECT_EQ(StageEvents("Painting"), 1);
    EXPECT_GE(Manager().Params()->Stars(), 2.5f);
}

} // namespace
} // namespace voralind::testing
