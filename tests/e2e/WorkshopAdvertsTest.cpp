// The workshop's adverts, played by touch: the undo paid by the Undo advert (after which
// the plain undo takes its place), and the interstitial after cutting from the fourth
// order on.
#include "crafting/TracingStagePanel.h"
#include "platform/Sdk.h"
#include "progress/UserInfo.h"
#include "services/AdsController.h"
#include "tests/support/TracingWorkshop.h"
#include "ui/InGamePanelType.h"

namespace voralind::testing {
namespace {

// Drives the cutting stage by simulated touch with a scripted advert service installed, so a test
// decides when an advert pays and closes. StartCutting brings the game to the cutting stage with a
// chosen number of finished orders, TraceAFewPoints leaves a line that can be undone, and the
// tests then tap the buttons CuttingButton finds. The advert service and its controller are global
// state, so both are reset before and after a test.
class WorkshopAdvertsTest : public TracingWorkshop {
protected:
    void SetUp() override
    {
        TracingWorkshop::SetUp();
        AdsController::ResetForTests();
        adverts = std::make_shared<ScriptedAdverts>();
        Adverts::SetService(adverts);
    }
    void TearDown() override
    {
        // The workshop goes down while the scripted service is still installed; the service is
        // taken out only once the game can no longer ask for it.
        TracingWorkshop::TearDown();
        Adverts::SetService(nullptr);
        AdsController::ResetForTests();
    }
    void StartCutting(int32_t finishedOrders = 0)
    {
        UserInfo player;
        player.SetCompletedOrders(finishedOrders);
        // The order count must be stored before LoadDesign, so the game that starts there already
        // sees it.
        MegaGameData::SetUserInfo(player);
        const CraftingObjectSO* design = DataAssets::Get<CraftingObjectSO>("Plate_00");
        ASSERT_NE(design, nullptr);
        LoadDesign(design);
        ASSERT_TRUE(bot->PlayUntil(GameStateEnum::CUTTING, 30.0f));
        // The panel comes up once the camera is over the plate.
        ASSERT_TRUE(Game().StepUntil([this] { return CuttingButton("Undo (advert)").ActiveInHierarchy(); }, 180));
    }
    // Traces until a few points of the line are passed, then lifts the finger.
    void TraceAFewPoints()
    {
        bot->SetStopWhen([this] { return TracingGame()->PassedPoints().size() >= 3; });
        bot->PlayTracingStage(20.0f);
        // A condition left set would stop the next PlayTracingStage as soon as three points were
        // passed.
        bot->SetStopWhen(nullptr);
        // The bot stops in the middle of a stroke with the finger still down; a button tap needs
        // it lifted first.
        Game().Release();
        Step(2);
        ASSERT_GE(TracingGame()->PassedPoints().size(), 3u);
    }
    SceneObject& CuttingButton(const char* name)
    {
        auto* panel = dynamic_cast<TracingStagePanel*>(Canvas().FindPanel(InGamePanelType::Cutting));
        EXPECT_NE(panel, nullptr);
        // The lookup also finds a hidden button: the first test fetches the plain undo while it is
        // inactive.
        return panel->GameObject().GetTransform().Find(name)->GameObject();
    }
    void TapButton(SceneObject& button)
    {
        Game().Tap(ScreenCenterOf(button));
        Step(2);
    }

    std::shared_ptr<ScriptedAdverts> adverts;
};

TEST_F(WorkshopAdvertsTest, TheUndoIsPaidByTheUndoAdvertAndThenThePlainUndoTakesItsPlace)
{
    StartCutting();
    SceneObject& withAds = CuttingButton("Undo (advert)");
    SceneObject& plain = CuttingButton("Undo");
    ASSERT_TRUE(withAds.ActiveInHierarchy());
    ASSERT_FALSE(plain.ActiveInHierarchy());
    TraceAFewPoints();
    const int32_t spheresBefore = TracingGame()->SpheresCount();

    TapButton(withAds);
    ASSERT_EQ(adverts->shownRewarded, (std::vector<std::string>{"Undo"}));
    EXPECT_GE(TracingGame()->PassedPoints().size(), 3u) << "nothing is undone before the advert pays";
    adverts->Reward();
    adverts->Close();
    Step();
    EXPECT_TRUE(TracingGame()->PassedPoints().empty()) << "the line starts again";
    EXPECT_LT(TracingGame()->SpheresCount(), spheresBefore);
    EXPECT_FALSE(withAds.ActiveSelf());
    EXPECT_TRUE(plain.ActiveSelf());

    TraceAFewPoints();
    TapButton(plain);
    EXPECT_TRUE(TracingGame()->PassedPoints().empty()) << "the plain undo undoes at once";
    EXPECT_EQ(adverts->shownRewarded.size(), 1u) << "without another advert";
}

TEST_F(WorkshopAdvertsTest, WithoutTheAdvertsRewardTheUndoButtonUndoesNothing)
{
    StartCutting();
    TraceAFewPoints();
    // The advert is withdrawn only after points were traced, so there is something the tap could
    // have undone.
    adverts->rewardedAvailable = false;
    TapButton(CuttingButton("Undo (advert)"));
    Step(5);
    EXPECT_GE(TracingGame()->PassedPoints().size(), 3u);
    EXPECT_TRUE(CuttingButton("Undo (advert)").ActiveSelf());
}

TEST_F(WorkshopAdvertsTest, CuttingEndsWithTheInterstitialFromTheFourthOrderOn)
{
    struct Case {
        int32_t finishedOrders;
        int interstitials;
    };
    // The count leaves out the order being cut: with 2 finished this is the third order and shows
    // none, with 3 it is the fourth and shows one.
    for (const Case c : {Case{2, 0}, Case{3, 1}}) {
        // Both cases share one scripted service, so its counter starts again here.
        adverts->interstitialsShown = 0;
        StartCutting(c.finishedOrders);
        ASSERT_EQ(adverts->interstitialsShown, 0) << "none before cutting ends";
        ASSERT_TRUE(bot->PlayTracingStage(120.0f));
        Step(3);
        EXPECT_EQ(adverts->interstitialsShown, c.interstitials) << c.finishedOrders << " orders finished";
    }
}

} // namespace
} // namespace voralind::testing
