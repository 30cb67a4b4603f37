// The publisher kit's start-ups and the analytics start-up: what they pass the kit and
// in which order, once a process however often the scenes load, no event before the
// player's consent, a consent error that does not end the game, and "Level Quit" at quit.
#include "data/CraftingObjectSO.h"
#include "platform/Sdk.h"
#include "progress/MegaGameData.h"
#include "services/AnalyticsEvents.h"
#include "services/AnalyticsInit.h"
#include "services/OrvikConsentTest.h"
#include "services/OrvikInit.h"
#include "tests/support/GameTest.h"

namespace voralind {
namespace {

using testing::GameTest;

// Loads a scene with a publisher start-up and an analytics start-up, then compares the calls a
// recording kit received with the expected sequence. The services, the settings, the consent hold
// and the start-up state are shared by the whole process, so the fixture sets them before each
// test and clears them after it. LoadStartUps takes the publisher component as its type: OrvikInit
// starts the kit at once and shows a video, while OrvikConsentTest asks for consent and starts the
// kit only once it is given. Keys gives each setting a different value, so one passed to the wrong
// field fails the comparison.
ServiceSettings Keys()
{
    ServiceSettings settings;
    settings.orvsAppId = Secret("123456");
    settings.orvsClientSecret = Secret("abcdefghijklmnopqrstuvwxyz012345");
    settings.tallybeamSdkKey = Secret("12345678901234567890");
    settings.attributionDevKey = Secret("ABCDEFGHIJKLMNOPQRSTUV");
    return settings;
}

class PublisherStartUpTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The kit starts once a process, so without this only the first test to run would see
        // Initialize.
        OrvikInit::ResetForTests();
        // A hold left over from a consent test would make the event calls of later tests throw.
        Analytics::SetHeldForConsent(false);
        MegaGameData::Reset();
        // Settings and recorders have to be in place before a scene loads, because the start-ups
        // use them while it starts.
        ServiceSettings::SetCurrent(Keys());
        kit = std::make_shared<RecordingPublisherKit>();
        PublisherKit::SetService(kit);
        analytics = std::make_shared<RecordingAnalytics>();
        Analytics::SetService(analytics);
    }
    void TearDown() override
    {
        GameTest::TearDown();
        PublisherKit::SetService(nullptr);
        Analytics::SetService(nullptr);
        Analytics::SetHeldForConsent(false);
        OrvikInit::ResetForTests();
        ServiceSettings::SetCurrent({});
        MegaGameData::Reset();
    }
    // The scene as the game builds its start-ups: the publisher's first, then analytics.
    template <typename Publisher> void LoadStartUps()
    {
        LoadScene([](Engine& engine) {
            SceneObject* publisher = engine.CreateObject("ORVS");
            publisher->SetTag(OrvikInit::Tag);
            publisher->AddComponent<Publisher>();
            SceneObject* start = engine.CreateObject("AnalyticsInit");
            start->SetTag(AnalyticsInit::Tag);
            start->AddComponent<AnalyticsInit>();
        });
        Step(2);
    }

    std::shared_ptr<RecordingPublisherKit> kit;
    std::shared_ptr<RecordingAnalytics> analytics;
};

TEST_F(PublisherStartUpTest, OrvikInitStartsTheKitThenShowsItsVideoAndLogsTheCheckAsAVerdict)
{
    LoadStartUps<OrvikInit>();
    // The whole list is compared, so an extra, missing or reordered call fails. The video listener
    // has to be set before the request that it hears about.
    EXPECT_EQ(kit->calls, (std::vector<std::string>{"Initialize", "SetVideoListener", "RequestVideoContent",
                                                    "ShowVideo"}));
    EXPECT_EQ(kit->service.applicationId, Secret("123456"));
    EXPECT_EQ(kit->service.clientSecret, Secret("abcdefghijklmnopqrstuvwxyz012345"));
    EXPECT_EQ(kit->externalKits.tracker.sdkKey, Secret("12345678901234567890"));
    EXPECT_TRUE(kit->externalKits.tracker.metricsForwarding);
    // This start-up passes no attribution settings; only the consent path below does.
    EXPECT_FALSE(kit->externalKits.attribution.has_value());
    EXPECT_TRUE(_log.Contains(LogLevel::Message, "OrvikInit: 1 ORVS objects"));
    // The kit does not list the integration check among its calls, so the log is where it shows.
    EXPECT_TRUE(_log.Contains(LogLevel::Message, "Integration check: pass"));
    EXPECT_EQ(analytics->activations, 1);
}

TEST_F(PublisherStartUpTest, ASecondOrvikInitOnASceneLoadDestroysItselfAndDoesNothingElse)
{
    LoadStartUps<OrvikInit>();
    LoadStartUps<OrvikInit>();
    LoadStartUps<OrvikInit>();
    const auto count = [this](const char* call) { return std::count(kit->calls.begin(), kit->calls.end(), call); };
    EXPECT_EQ(count("Initialize"), 1);
    EXPECT_EQ(count("RequestVideoContent"), 1);
    EXPECT_EQ(count("ShowVideo"), 1) << "the video is not replayed on every scene load";
    // On a reload the surviving object and the scene's new copy both exist for a moment, which
    // makes 2. The copy then removes itself, so the searches below find one of each.
    EXPECT_TRUE(_log.Contains(LogLevel::Message, "OrvikInit: 2 ORVS objects"));
    EXPECT_EQ(FindObjectsOfType<OrvikInit>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<AnalyticsInit>().size(), 1u);
    EXPECT_EQ(analytics->activations, 1);
}

TEST_F(PublisherStartUpTest, AVideoThatDoesNotLoadIsLoggedAndAFailedCheckIsOnlyAVerdict)
{
    // Both answers are set before the load, because the kit is asked during it.
    kit->videoLoads = false;
    kit->integrationPasses = false;
    LoadStartUps<OrvikInit>();
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Could not load"));
    EXPECT_EQ(std::count(kit->calls.begin(), kit->calls.end(), "ShowVideo"), 0);
    GetEngine().Pause(true);
    // The last recorded call is enough here: a pause must end in Stop and a resume in Start.
    EXPECT_EQ(kit->calls.back(), "Stop");
    GetEngine().Pause(false);
    EXPECT_EQ(kit->calls.back(), "Start");
}

TEST_F(PublisherStartUpTest, ConsentFirstAsksWithItsSettingsThenStartsTheKitWithAttributionFlushesAndStarts)
{
    LoadStartUps<OrvikConsentTest>();
    // Nothing of the kit is initialised until the agreement has been shown and answered, and the
    // consent listener is in place before the dialog that calls it.
    EXPECT_EQ(kit->calls, (std::vector<std::string>{"SetConsentListener", "ConfigureConsentDialog",
                                                    "ShowDefaultAgreement", "Initialize with attribution",
                                                    "FlushTracker", "Start"}));
    EXPECT_FALSE(kit->consent.advertisingOption);
    EXPECT_EQ(kit->consent.agreementVersion, 1);
    EXPECT_FALSE(kit->consent.onlyEu);
    EXPECT_EQ(kit->consent.language, "en");
    EXPECT_EQ(kit->agreementApplicationId, Secret("123456"));
    ASSERT_TRUE(kit->externalKits.attribution.has_value());
    EXPECT_EQ(kit->externalKits.attribution->devKey, Secret("ABCDEFGHIJKLMNOPQRSTUV"));
    EXPECT_EQ(kit->externalKits.attribution->storeAppId, "");
    EXPECT_FALSE(kit->externalKits.attribution->debug);
    EXPECT_TRUE(kit->externalKits.tracker.metricsForwarding);
    GetEngine().Pause(true);
    EXPECT_EQ(kit->calls.back(), "Stop");
    EXPECT_TRUE(_log.Contains(LogLevel::Message, "Integration check: pass"));
}

TEST_F(PublisherStartUpTest, NoEventGoesOutBeforeConsent)
{
    kit->consentAnswer = ConsentAnswer::None; // the dialog is still up
    LoadStartUps<OrvikConsentTest>();
    // Thirty frames without an answer show that waiting alone does not lift the hold.
    Step(30);
    EXPECT_EQ(analytics->activations, 0);
    // The recorder is installed and working, so the throw comes from the hold. The event is
    // dropped and not kept for later: after consent only the new one arrives.
    EXPECT_THROW(AnalyticsEvents::LogCraftStartedEvent("Plate_00"), AnalyticsError);
    EXPECT_TRUE(analytics->events.empty());
    ASSERT_NE(kit->consentListener, nullptr);
    // The test answers in the player's place, through the listener that the start-up gave the kit.
    kit->consentListener->OnConsentAccepted();
    Step(2);
    EXPECT_EQ(analytics->activations, 1);
    AnalyticsEvents::LogCraftStartedEvent("Plate_00");
    EXPECT_EQ(analytics->events.size(), 1u);
}

TEST_F(PublisherStartUpTest, AConsentErrorOrARefusalLeavesTheGameRunningWithoutTracking)
{
    for (const ConsentAnswer answer : {ConsentAnswer::Error, ConsentAnswer::Decline}) {
        // Each answer needs a process that has not started yet, with its own kit whose calls and
        // flags begin empty.
        OrvikInit::ResetForTests();
        kit = std::make_shared<RecordingPublisherKit>();
        kit->consentAnswer = answer;
        PublisherKit::SetService(kit);
        // The publisher's object survives scene loads. Left in place, it would make the next
        // round's copy destroy itself, and the second answer would never be tried. It is destroyed
        // at once so that it is gone before the load.
        if (SceneObject* old = FindObjectByName("ORVS")) {
            GetEngine().DestroyImmediate(old);
        }
        LoadStartUps<OrvikConsentTest>();
        EXPECT_FALSE(GetEngine().IsQuitRequested()) << int(answer);
        // Neither answer may start the kit, and the hold checked below stays on, so events go on
        // throwing while the game runs.
        EXPECT_FALSE(kit->initialized) << int(answer);
        EXPECT_TRUE(Analytics::IsHeldForConsent()) << int(answer);
    }
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "The consent dialog failed"));
}

TEST_F(PublisherStartUpTest, QuittingReportsLevelQuitForTheOrderOrWarnsWithoutOne)
{
    LoadStartUps<OrvikInit>();
    // SetUp has cleared the order, so there is no plate to name. The event call fails, and that
    // failure must end as a warning and not escape from the quit.
    GetEngine().Quit();
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "The event call LogLevelQuitEvent failed"));
    EXPECT_TRUE(analytics->events.empty());

    CraftingObjectSO design;
    design.SetName("Plate_07");
    auto order = std::make_shared<CraftingPlateInfo>();
    order->CraftingObjectSo = &design;
    MegaGameData::SetPlateInfo(order);
    // The same engine quits again, this time with an order set, so the report has to be made on
    // each call to Quit.
    GetEngine().Quit();
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "Level Quit");
    EXPECT_EQ(analytics->events[0].parameters,
              (AnalyticsParameters{{"PlateName", std::string("Plate_07")}}));
}

} // namespace
} // namespace voralind
