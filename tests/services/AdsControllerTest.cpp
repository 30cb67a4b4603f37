// The advertising controller: its start-up calls, the interstitial rule and its
// readiness checks, and the routing of a reward to the screen its advert was shown for,
// once, on the main thread, whichever thread reported it.
//
// Ideas for future tests: the store scene's reward panels once they exist (they take
// the DayComplete, OrderComplete, InteriorUpgrade and NewItem rewards through the same
// targets); a thread-sanitizer run of the reward notice.
#include "platform/Sdk.h"
#include "progress/MegaGameData.h"
#include "progress/UserInfo.h"
#include "services/AdsController.h"
#include "services/GetMoreStars.h"
#include "tests/support/GameTest.h"

#include <array>
#include <thread>

namespace voralind {
namespace {

using testing::GameTest;

// Runs the controller against a scripted advert service that records the calls it gets and lets a
// test deliver rewards, close adverts or fail shows by hand. Each placement's reward target adds
// one to its slot in paid, so a reward sent to the wrong screen or paid twice shows up in the
// counts.
class AdsControllerTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The controller keeps static state, such as its instance and the show in flight, so it is
        // reset before and after each test.
        AdsController::ResetForTests();
        MegaGameData::Reset();
        adverts = std::make_shared<ScriptedAdverts>();
        // The service must be in place before a scene is loaded, because the controller calls it
        // as it starts.
        Adverts::SetService(adverts);
    }
    void TearDown() override
    {
        // The base class goes first, so whatever it takes down still finds the scripted service.
        GameTest::TearDown();
        Adverts::SetService(nullptr);
        AdsController::ResetForTests();
        MegaGameData::Reset();
    }
    // A scene with one controller whose every placement counts its rewards, except those
    // left out.
    AdsController* LoadController(std::initializer_list<AdPlacement> without = {})
    {
        // Copying an initializer_list copies only a view. Its elements live until the call to
        // LoadController() ends, so the scene has to be built before this function returns.
        LoadScene([this, without](Engine& engine) {
            auto* ads = engine.CreateObject("AdsController")->AddComponent<AdsController>();
            for (int i = 0; i < AdPlacementCount; ++i) {
                const auto placement = AdPlacement(i);
                if (std::find(without.begin(), without.end(), placement) == without.end()) {
                    // i is captured by value, so each target keeps its own slot after the loop has
                    // moved on.
                    ads->SetRewardTarget(placement, [this, i] { ++paid[size_t(i)]; });
                }
            }
        });
        // The start-up calls are made by the end of this frame, so tests can read adverts->calls
        // straight away.
        Step();
        return AdsController::Instance();
    }
    static void SetFinishedOrders(int32_t orders)
    {
        UserInfo player;
        player.SetCompletedOrders(orders);
        MegaGameData::SetUserInfo(player);
    }
    int Paid(AdPlacement placement) const { return paid[size_t(placement)]; }
    // Adds the slots by hand: a new placement needs its slot added here, or its rewards escape the
    // total.
    int TotalPaid() const { return paid[0] + paid[1] + paid[2] + paid[3] + paid[4]; }

    std::shared_ptr<ScriptedAdverts> adverts;
    std::array<int, AdPlacementCount> paid{};
};

TEST_F(AdsControllerTest, StartsTheServiceWithItsUnitsInOrderThenAnInterstitialAndOneBottomBanner)
{
    LoadController();
    ASSERT_EQ(adverts->inits.size(), 1u);
    EXPECT_EQ(adverts->inits[0], (std::vector<AdUnit>{AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Offerwall,
                                                      AdUnit::Banner}));
    EXPECT_EQ(adverts->calls,
              (std::vector<std::string>{"Init", "SetRewardedVideoCallbacks", "LoadBanner"}))
        << "an interstitial was ready (ready after 0 loads), so none is requested";
    EXPECT_EQ(adverts->bannerSize, (BannerSize{320, 50}));
    EXPECT_EQ(adverts->bannerPosition, BannerPosition::Bottom);
}

TEST_F(AdsControllerTest, RequestsAnInterstitialAtStartWhenNoneIsReady)
{
    // One load makes an interstitial ready, so none is at the start and the request falls between
    // the callbacks and the banner.
    adverts->interstitialReadyAfterLoads = 1;
    LoadController();
    EXPECT_EQ(adverts->calls, (std::vector<std::string>{"Init", "SetRewardedVideoCallbacks", "LoadInterstitial",
                                                        "LoadBanner"}));
}

TEST_F(AdsControllerTest, EveryPlacementRoutesItsRewardToItsOwnScreen)
{
    AdsController* ads = LoadController();
    for (int i = 0; i < AdPlacementCount; ++i) {
        const auto placement = AdPlacement(i);
        // Cleared for each placement, so a total of 1 below proves that no other screen was paid.
        paid = {};
        ads->ShowRewardedAd(placement);
        ASSERT_EQ(adverts->showing, AdPlacementName(placement));
        adverts->Reward();
        adverts->Close();
        Step();
        EXPECT_EQ(Paid(placement), 1) << AdPlacementName(placement);
        EXPECT_EQ(TotalPaid(), 1) << AdPlacementName(placement);
        // The placement of the last request stays readable after its advert has closed and paid.
        EXPECT_EQ(AdsController::AdvertisementsEnum(), placement);
    }
}

TEST_F(AdsControllerTest, WithNoAdvertAvailableNothingIsShownAndTheLastRequestWins)
{
    AdsController* ads = LoadController();
    adverts->rewardedAvailable = false;
    ads->ShowRewardedAd(AdPlacement::InteriorUpgrade);
    EXPECT_TRUE(adverts->shownRewarded.empty());
    EXPECT_TRUE(_log.Contains(LogLevel::Message, "No rewarded advert is available"));
    EXPECT_FALSE(AdsController::IsShowInFlight()) << "the player can try again";
    adverts->rewardedAvailable = true;
    ads->ShowRewardedAd(AdPlacement::DayComplete);
    adverts->Reward();
    adverts->Close();
    Step();
    EXPECT_EQ(Paid(AdPlacement::DayComplete), 1);
    // The refused request leaves nothing behind that could claim the later reward.
    EXPECT_EQ(Paid(AdPlacement::InteriorUpgrade), 0);
}

TEST_F(AdsControllerTest, ARequestDuringAShowOrBeforeItsLateRewardNeverTakesThatReward)
{
    AdsController* ads = LoadController();
    ads->ShowRewardedAd(AdPlacement::DayComplete);
    ads->ShowRewardedAd(AdPlacement::NewItem); // a tap while the advert is on
    // The second request was refused, not queued: the service saw one show.
    EXPECT_EQ(adverts->shownRewarded, (std::vector<std::string>{"DayComplete"}));
    // The advert closes first and its reward comes late; meanwhile the gift panel asks.
    adverts->Close();
    // Closing the first advert allows a new show even though its reward is still to come, so the
    // last requested placement is now NewItem.
    ads->ShowRewardedAd(AdPlacement::NewItem);
    // The late reward carries its own placement name. Routing by the last request instead would
    // pay NewItem for the day's advert.
    adverts->Reward("DayComplete");
    Step();
    EXPECT_EQ(Paid(AdPlacement::DayComplete), 1) << "the day's diamonds stay the day's";
    EXPECT_EQ(Paid(AdPlacement::NewItem), 0);
    adverts->Reward();
    adverts->Close();
    Step();
    EXPECT_EQ(Paid(AdPlacement::NewItem), 1);
}

TEST_F(AdsControllerTest, ARewardFromAnotherThreadArrivesOnTheNextFrameExactlyOnce)
{
    AdsController* ads = LoadController();
    ads->ShowRewardedAd(AdPlacement::OrderComplete);
    std::thread service([this] { adverts->Reward(); });
    // Joining first makes sure the reward has been reported before the check, so the 0 below means
    // it is waiting for a frame, not that it is late.
    service.join();
    EXPECT_EQ(Paid(AdPlacement::OrderComplete), 0) << "nothing happens outside the frame";
    Step();
    EXPECT_EQ(Paid(AdPlacement::OrderComplete), 1);
    Step(5);
    EXPECT_EQ(Paid(AdPlacement::OrderComplete), 1);
}

TEST_F(AdsControllerTest, TwoRewardsInOneFramePayOnce)
{
    AdsController* ads = LoadController();
    ads->ShowRewardedAd(AdPlacement::InteriorUpgrade);
    std::thread first([this] { adverts->Reward(); });
    std::thread second([this] { adverts->Reward(); });
    // Both threads finish before the next step, so both reports are pending in the same frame and
    // must merge into one payment.
    first.join();
    second.join();
    adverts->Close();
    Step(3);
    EXPECT_EQ(Paid(AdPlacement::InteriorUpgrade), 1);
}

TEST_F(AdsControllerTest, ARewardWhoseScreenIsNotInTheSceneWaitsForItWithAWarning)
{
    // NewItem gets no target here, as if its panel were missing from the scene.
    AdsController* ads = LoadController({AdPlacement::NewItem});
    ads->ShowRewardedAd(AdPlacement::NewItem);
    adverts->Reward();
    adverts->Close();
    Step(3);
    EXPECT_EQ(TotalPaid(), 0);
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "The reward for NewItem waits for its screen"));
    EXPECT_EQ(_log.Count(LogLevel::Warning), 1) << "warned once, not every frame";
    ads->SetRewardTarget(AdPlacement::NewItem, [this] { ++paid[size_t(AdPlacement::NewItem)]; });
    // The kept reward goes to the target as soon as there is one; the extra frames show that it is
    // not paid again.
    Step(3);
    EXPECT_EQ(Paid(AdPlacement::NewItem), 1);
}

TEST_F(AdsControllerTest, AFailedShowGrantsNothingAndLetsThePlayerTryAgain)
{
    AdsController* ads = LoadController();
    ads->ShowRewardedAd(AdPlacement::Undo);
    adverts->FailShow("no fill");
    Step();
    EXPECT_EQ(TotalPaid(), 0);
    ads->ShowRewardedAd(AdPlacement::Undo);
    // The failed show is recorded as well, so 2 means the second request reached the service
    // instead of being refused as still in flight.
    EXPECT_EQ(adverts->shownRewarded.size(), 2u);
}

TEST_F(AdsControllerTest, TheInterstitialComesFromTheFourthOrderOnly)
{
    struct Case {
        int32_t finishedOrders;
        int shown;
    };
    // With 3 orders finished the player is on the fourth, the first that gets an interstitial; 2
    // finished is still too early.
    for (const Case c : {Case{0, 0}, Case{2, 0}, Case{3, 1}, Case{10, 1}}) {
        // One service and one log serve all the cases, so both are cleared or a shown advert would
        // carry over into the next count.
        adverts->interstitialsShown = 0;
        _log.Clear();
        AdsController* ads = LoadController();
        // Set after the controller has started: the rule goes by the number of orders at the time
        // of the request.
        SetFinishedOrders(c.finishedOrders);
        ads->ShowInterstitialAd();
        Step(3);
        EXPECT_EQ(adverts->interstitialsShown, c.shown) << c.finishedOrders << " orders finished";
        EXPECT_EQ(_log.Contains(LogLevel::Message, "Ща включим"), c.shown == 1) << c.finishedOrders;
    }
}

TEST_F(AdsControllerTest, TheInterstitialWaitsUpToTwentyChecksATenthOfASecondApart)
{
    // The start's request is load 1 and the first five checks make loads 2 to 6, so the sixth
    // check, about 0.5 s in, finds the advert ready. The test looks after 27 frames (0.45 s) and
    // again after 39 (0.65 s).
    adverts->interstitialReadyAfterLoads = 6; // the start's request, then five more
    AdsController* ads = LoadController();
    SetFinishedOrders(3);
    ads->ShowInterstitialAd();
    Step(int(0.45f * 60)); // four checks and their waits
    EXPECT_EQ(adverts->interstitialsShown, 0);
    Step(int(0.2f * 60));
    EXPECT_EQ(adverts->interstitialsShown, 1) << "shown at the sixth check";
    EXPECT_TRUE(ads->Available());
    EXPECT_TRUE(_log.Contains(LogLevel::Message, "Ща включим"));
}

TEST_F(AdsControllerTest, WithNoInterstitialAfterTwentyChecksItSaysSoAndShowsNothing)
{
    adverts->interstitialReadyAfterLoads = -1;
    AdsController* ads = LoadController();
    SetFinishedOrders(5);
    // Leaves out the start's own request, so the difference below is exactly one load for each
    // check.
    const int loadsBefore = adverts->interstitialLoads;
    ads->ShowInterstitialAd();
    // Twenty checks 0.1 s apart take about 2 s: 111 frames (1.85 s) end before the last one, and
    // 18 more (2.15 s in all) end after it.
    Step(int(1.85f * 60));
    EXPECT_FALSE(_log.Contains(LogLevel::Message, "Реклама недоступна")) << "still checking at 1.85 s";
    Step(int(0.3f * 60));
    EXPECT_TRUE(_log.Contains(LogLevel::Message, "Реклама недоступна"));
    EXPECT_EQ(adverts->interstitialLoads - loadsBefore, AdsController::InterstitialChecks);
    EXPECT_EQ(adverts->interstitialsShown, 0);
    EXPECT_FALSE(ads->Available());
}

TEST_F(AdsControllerTest, PauseAndResumeReachTheService)
{
    LoadController();
    // Drops the start-up calls so that only the pause and the resume are compared.
    adverts->calls.clear();
    GetEngine().Pause(true);
    GetEngine().Pause(false);
    EXPECT_EQ(adverts->calls, (std::vector<std::string>{"Pause true", "Pause false"}));
}

TEST_F(AdsControllerTest, TheControllerCreatedLastIsInstanceAndRoutesAlone)
{
    AdsController* first = LoadController();
    int second = 0;
    SceneObject* other = GetEngine().CreateObject("Second");
    auto* later = other->AddComponent<AdsController>();
    later->SetRewardTarget(AdPlacement::Undo, [&second] { ++second; });
    Step();
    EXPECT_EQ(AdsController::Instance(), later);
    // The request goes through the older controller on purpose: its own Undo target stays unpaid,
    // because the reward is routed by the instance alone.
    first->ShowRewardedAd(AdPlacement::Undo);
    adverts->Reward();
    adverts->Close();
    Step();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Paid(AdPlacement::Undo), 0);
}

TEST_F(AdsControllerTest, GetMoreStarsAddsThreeStarsUpToThree)
{
    LoadScene([](Engine& engine) { engine.CreateObject("Stars")->AddComponent<GetMoreStars>(); });
    auto* button = FindObjectOfType<GetMoreStars>();
    ASSERT_NE(button, nullptr);
    button->GetMore(); // no order: nothing to add to
    // The flag is set even without an order to add stars to.
    EXPECT_TRUE(GetMoreStars::RewardedAdShown());
    for (const int32_t before : {0, 1, 3}) {
        auto order = std::make_shared<CraftingPlateInfo>();
        order->Stars = before;
        MegaGameData::SetPlateInfo(order);
        button->GetMore();
        // The button changes the shared order in place, and the sum is capped: 0 + 3 = 3, 1 + 3 =
        // 4 becomes 3, and 3 stays 3.
        EXPECT_EQ(order->Stars, 3) << before;
    }
}

} // namespace
} // namespace voralind
