// The services as the scenes build them, on the desktop stand-ins: the start-ups live
// once per process across scene loads, the banner stays one, the full-screen advert
// counts down and pays its reward from its own thread once closed by touch, and the
// consent dialog is answered by touch.
#include "platform/Sdk.h"
#include "platform/UI.h"
#include "services/AdsController.h"
#include "services/AnalyticsInit.h"
#include "services/OrvikInit.h"
#include "tests/crafting/WorkshopPlay.h"

#include <chrono>
#include <thread>

namespace voralind::testing {
namespace {

class SceneServicesTest : public WorkshopPlay {
protected:
    void SetUp() override
    {
        // The base goes first, then the process-wide state is put back to a fresh start, because
        // the start-ups run once per process and an earlier test in the same run may have used
        // them up.
        WorkshopPlay::SetUp();
        AdsController::ResetForTests();
        OrvikInit::ResetForTests();
        Analytics::SetHeldForConsent(false);
        ServiceSettings settings;
        // Consent has to be asked for before the services start; the two consent tests below
        // depend on it.
        settings.consentFirst = true;
        ServiceSettings::SetCurrent(settings);
    }
    void TearDown() override
    {
        // The base is torn down while the services are still set, and they are cleared after it.
        // The default settings at the end keep the consent choice from reaching other tests.
        WorkshopPlay::TearDown();
        Adverts::SetService(nullptr);
        PublisherKit::SetService(nullptr);
        Analytics::SetHeldForConsent(false);
        AdsController::ResetForTests();
        OrvikInit::ResetForTests();
        ServiceSettings::SetCurrent({});
    }
    void LoadStore()
    {
        Game().LoadScene(StoreSceneIndex);
        Step(2);
    }
    // Looks among the persistent roots alone, not their children. A root already marked for
    // destruction is skipped, since a surplus copy may stay in the list until the engine removes
    // it.
    int PersistentNamed(std::string_view name) const
    {
        int count = 0;
        for (const auto& root : const_cast<SceneServicesTest*>(this)->GetEngine().PersistentRoots()) {
            count += root->Name() == name && !root->IsDestroyPending() ? 1 : 0;
        }
        return count;
    }
    // Gives null when the root is missing, when the path leads nowhere and when the object is
    // there but inactive. A test that means "hidden" should therefore first check that the root
    // exists.
    static SceneObject* Shown(const char* root, const char* path)
    {
        SceneObject* object = FindObjectByName(root);
        Transform* child = object ? object->GetTransform().Find(path) : nullptr;
        return child && child->GameObject().ActiveInHierarchy() ? &child->GameObject() : nullptr;
    }
};

TEST_F(SceneServicesTest, StoreWorkshopStoreKeepsOneBannerAndOneOfEachStartUp)
{
    auto adverts = std::make_shared<StandInAdverts>();
    Adverts::SetService(adverts);
    LoadStore();
    Load();
    Step(2);
    LoadStore();
    // Store, workshop and store are three loads and so three starts of the advert service, in
    // contrast to the single activation of the analytics below.
    EXPECT_EQ(adverts->Inits(), 3) << "every scene's controller starts the service";
    EXPECT_EQ(PersistentNamed("Advert Banner"), 1);
    EXPECT_EQ(PersistentNamed("AnalyticsInit"), 1);
    EXPECT_EQ(PersistentNamed("ORVS"), 1);
    EXPECT_EQ(analytics->activations, 1) << "the app's activation is reported once a process";
    ASSERT_NE(AdsController::Instance(), nullptr);
}

TEST_F(SceneServicesTest, TheDesktopAdvertCountsDownAndItsCloseButtonPaysFromTheServicesThread)
{
    auto adverts = std::make_shared<StandInAdverts>(StandInAdvertsDef{.advertSeconds = 2.0f});
    Adverts::SetService(adverts);
    LoadStore();
    int paid = 0;
    AdsController* ads = AdsController::Instance();
    ASSERT_NE(ads, nullptr);
    ads->SetRewardTarget(AdPlacement::DayComplete, [&paid] { ++paid; });
    ads->ShowRewardedAd(AdPlacement::DayComplete);
    Step();
    ASSERT_NE(FindObjectByName("Full-screen Advert"), nullptr);
    const Text* countdown = FindObjectByName("Countdown")->GetComponent<Text>();
    // One frame has gone by, so a little under 2 s are left, and the label still reads as the full
    // 2.
    EXPECT_EQ(countdown->GetText(), "The advert ends in 2 s");
    // The root was found just above, so null here means that the button is not showing, not that
    // the advert is missing.
    EXPECT_EQ(Shown("Full-screen Advert", "Advert Screen/Close Advert"), nullptr) << "no way out before the end";
    // A second request while the first advert is still up. The first one's reward must still be
    // paid once, and this placement is the one read back at the end.
    ads->ShowRewardedAd(AdPlacement::NewItem);
    // 120 frames are 2 s at 60 frames a second. With the frame stepped before, that covers the
    // whole countdown.
    Step(2 * 60);
    SceneObject* close = Shown("Full-screen Advert", "Advert Screen/Close Advert");
    ASSERT_NE(close, nullptr);
    // Reaching the end of the countdown pays nothing by itself; the reward waits for the touch on
    // the button.
    EXPECT_EQ(paid, 0);
    Game().Tap(ScreenCenterOf(*close));
    // The notice comes from another thread: wait for it by the wall clock (bounded), not
    // by a count of frames, which a loaded machine runs through before the thread runs.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Each pass runs one game frame and then sleeps, which gives the other thread a chance to run.
    // After ten seconds the loop ends and the check below fails instead of the test hanging.
    while (paid == 0 && std::chrono::steady_clock::now() < giveUp) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(paid, 1) << "paid in the frame after the notice";
    // Further frames, in which a reward paid twice would show up.
    Step(10);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(FindObjectByName("Full-screen Advert"), nullptr);
    EXPECT_EQ(AdsController::AdvertisementsEnum(), AdPlacement::NewItem) << "the later request is remembered";
}

TEST_F(SceneServicesTest, TheFullScreenAdvertTakesTheTouchesMeantForTheScreenUnderIt)
{
    auto adverts = std::make_shared<StandInAdverts>(StandInAdvertsDef{.advertSeconds = 3.0f});
    Adverts::SetService(adverts);
    LoadStore();
    SceneObject* start = FindObjectByName("Craft");
    ASSERT_NE(start, nullptr);
    AdsController::Instance()->ShowRewardedAd(AdPlacement::OrderComplete);
    Step();
    // The advert lasts 3 s and just a frame has passed, so it still covers the button when the
    // touch lands.
    Game().Tap(ScreenCenterOf(*start));
    // Gives a wrongly opened workshop time to load; checked at once, the scene index might not
    // have changed yet.
    Step(10);
    EXPECT_EQ(GetEngine().ActiveSceneIndex(), StoreSceneIndex) << "the craft button under the advert did not open the workshop";
}

TEST_F(SceneServicesTest, TheConsentDialogIsAnsweredByTouchAndKeptForTheNextStart)
{
    auto kit = std::make_shared<DesktopPublisherKit>(_saveFolder.File("consent.json"));
    PublisherKit::SetService(kit);
    LoadStore();
    EXPECT_TRUE(Analytics::IsHeldForConsent());
    EXPECT_EQ(analytics->activations, 0) << "nothing goes out before the player answers";
    SceneObject* accept = Shown("Consent Dialog", "Consent Shade/Consent Card/Accept");
    ASSERT_NE(accept, nullptr);
    Game().Tap(ScreenCenterOf(*accept));
    Step(3);
    EXPECT_FALSE(Analytics::IsHeldForConsent());
    EXPECT_TRUE(kit->IsInitialized());
    EXPECT_TRUE(kit->IsStarted());
    EXPECT_EQ(analytics->activations, 1);
    EXPECT_EQ(FindObjectByName("Consent Dialog"), nullptr);
    EXPECT_TRUE(_saveFolder.Exists("consent.json"));

    // A new process: the kit knows the agreement, no dialog comes.
    OrvikInit::ResetForTests();
    // A new kit on the same file, so the agreement can come from the saved file alone and not from
    // the first kit's memory.
    auto next = std::make_shared<DesktopPublisherKit>(_saveFolder.File("consent.json"));
    PublisherKit::SetService(next);
    // The start-up object persists across scene loads, so resetting the static state is not
    // enough: it has to be gone before the store is loaded and builds it again.
    Game().GetEngine().DestroyImmediate(FindObjectByName("ORVS"));
    LoadStore();
    EXPECT_EQ(FindObjectByName("Consent Dialog"), nullptr);
    EXPECT_TRUE(next->IsStarted());
}

TEST_F(SceneServicesTest, DecliningKeepsEventsBackForTheSessionAndAsksAgainNextStart)
{
    auto kit = std::make_shared<DesktopPublisherKit>(_saveFolder.File("consent.json"));
    PublisherKit::SetService(kit);
    LoadStore();
    SceneObject* decline = Shown("Consent Dialog", "Consent Shade/Consent Card/Decline");
    ASSERT_NE(decline, nullptr);
    Game().Tap(ScreenCenterOf(*decline));
    Step(3);
    EXPECT_TRUE(Analytics::IsHeldForConsent());
    EXPECT_FALSE(kit->IsInitialized());
    EXPECT_FALSE(GetEngine().IsQuitRequested());
    // No answer is written on a refusal, and that is why the dialog comes back after the restart
    // below.
    EXPECT_FALSE(_saveFolder.Exists("consent.json"));
    OrvikInit::ResetForTests();
    Game().GetEngine().DestroyImmediate(FindObjectByName("ORVS"));
    LoadStore();
    // The same kit stays in place this time, so the dialog's return shows that the refusal was not
    // taken as an answer for good.
    EXPECT_NE(Shown("Consent Dialog", "Consent Shade/Consent Card/Accept"), nullptr);
}

} // namespace
} // namespace voralind::testing
