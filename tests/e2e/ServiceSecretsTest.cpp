// The service keys, set to recognisable values through the settings file and the
// environment, never leave the services they are handed to: a craft played by touch
// with every desktop stand-in on (consent, adverts, notifications, analytics to its
// file) leaves none of them in a log line, in a file of the save folder or in any text
// on screen.
#include "app/Autoplay.h"
#include "platform/Sdk.h"
#include "platform/UI.h"
#include "services/AdsController.h"
#include "services/OrvikInit.h"
#include "tests/support/TracingWorkshop.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace voralind::testing {
namespace {

// Plants known key values in a settings file and in the environment, plays one order with the
// desktop services installed, then searches the log, the texts shown and the save folder for each
// value. SetUp has to write the file and the environment before it loads them into the
// process-wide ServiceSettings; TearDown puts empty settings back. The first test gathers screen
// texts during play and searches at the end, while the second only loads the settings again with a
// malformed value in the environment.
constexpr const char* AdsKeyInFile = "C0FFEE42";
// Differs from the file's value so that a test can tell which source won; with equal values the
// precedence check would pass either way.
constexpr const char* AdsKeyInEnvironment = "BADC0DE5";
constexpr const char* AppId = "90210777";
constexpr const char* ClientSecret = "SecretClientSECRETclient12345678";
constexpr const char* TrackerKey = "98765432109876543210";
constexpr const char* DevKey = "DevKeyFromEnvironment1";

class ServiceSecretsTest : public TracingWorkshop {
protected:
    void SetUp() override
    {
        TracingWorkshop::SetUp();
        AdsController::ResetForTests();
        OrvikInit::ResetForTests();
        Analytics::SetHeldForConsent(false);
        // Beside the save folder, never in it.
        _settingsFile = _saveFolder.Path().parent_path() / (_saveFolder.Path().filename().string() + "-services.json");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Load opens it. The attribution key is left out and reaches the
        // settings from the environment alone.
        std::ofstream(_settingsFile) << "{\"ads_app_key\":\"" << AdsKeyInFile << "\",\"orvs_app_id\":\"" << AppId
                                     << "\",\"orvs_client_secret\":\"" << ClientSecret << "\",\"tallybeam_sdk_key\":\""
                                     << TrackerKey << "\"}";
        ::setenv("VORALIND_ADS_APP_KEY", AdsKeyInEnvironment, 1);
        ::setenv("VORALIND_ATTRIBUTION_DEV_KEY", DevKey, 1);
        ServiceSettings::SetCurrent(ServiceSettings::Load(_settingsFile));
        // As the game program installs them, headless.
        Analytics::SetService(std::make_shared<FileAnalytics>(_saveFolder.File("analytics.jsonl")));
        // An advert of one second that closes by itself fits inside the 120 frames, two seconds at
        // 60 a second, stepped after the advert is asked for.
        Adverts::SetService(std::make_shared<StandInAdverts>(
            StandInAdvertsDef{.advertSeconds = 1.0f, .rewardOnWorkerThread = false, .closeByItself = true}));
        PublisherKit::SetService(std::make_shared<DesktopPublisherKit>(_saveFolder.File("consent.json")));
        Notifications::SetService(std::make_shared<FileNotifications>(_saveFolder.File("notifications.json")));
    }
    void TearDown() override
    {
        TracingWorkshop::TearDown();
        Adverts::SetService(nullptr);
        PublisherKit::SetService(nullptr);
        Notifications::SetService(nullptr);
        Analytics::SetHeldForConsent(false);
        AdsController::ResetForTests();
        OrvikInit::ResetForTests();
        ::unsetenv("VORALIND_ADS_APP_KEY");
        ::unsetenv("VORALIND_ATTRIBUTION_DEV_KEY");
        ServiceSettings::SetCurrent({});
        std::error_code error;
        std::filesystem::remove(_settingsFile, error);
    }

    // Holds the file's advert key too, although the environment's overrides it: both are planted,
    // so both are searched for. A newly planted key must be added here or the search won't look
    // for it.
    static std::vector<std::string> Secrets()
    {
        return {AdsKeyInFile, AdsKeyInEnvironment, AppId, ClientSecret, TrackerKey, DevKey};
    }

    std::filesystem::path _settingsFile;
};

TEST_F(ServiceSecretsTest, NoKeyAppearsInTheLogTheSaveFolderOrOnScreen)
{
    const ServiceSettings& settings = ServiceSettings::Current();
    // These are asserts because finding no key later proves nothing unless the keys were really
    // loaded.
    ASSERT_EQ(settings.adsAppKey.Reveal(), AdsKeyInEnvironment) << "the environment wins over the file";
    ASSERT_EQ(settings.orvsClientSecret.Reveal(), ClientSecret);
    ASSERT_EQ(settings.tallybeamSdkKey.Reveal(), TrackerKey);
    ASSERT_EQ(settings.attributionDevKey.Reveal(), DevKey);

    // Every text any frame shows.
    std::set<std::string> shown;
    // A text may be on screen for a few frames only, so texts are gathered during play rather than
    // at the end; the set keeps each distinct string once. The hook holds a reference to this
    // local set, which is why it is removed before the search.
    const uint32_t watch = GetEngine().AddFrameHook(FramePhase::Animate, [&shown](float) {
        for (const Text* text : FindObjectsOfType<Text>()) {
            shown.insert(text->GetText());
        }
    });
    Game().LoadScene(StoreSceneIndex);
    const CraftSummary summary = PlayOrderFromStore(Game(), *bot);
    EXPECT_TRUE(summary.finished);
    EXPECT_TRUE(_saveFolder.Exists("consent.json")) << "the bot accepted the consent dialog";
    ASSERT_NE(AdsController::Instance(), nullptr);
    AdsController::Instance()->ShowRewardedAd(AdPlacement::OrderComplete);
    Step(2 * 60);
    GetEngine().Pause(true);  // the integration check is logged here
    GetEngine().Pause(false);
    GetEngine().Quit();
    GetEngine().RemoveFrameHook(watch);

    EXPECT_TRUE(_log.Contains(LogLevel::Message, "Integration check: pass"));
    // Shows that the hook saw the screens the services put up; with nothing gathered, the loop
    // over the texts would pass without checking anything.
    EXPECT_TRUE(shown.count("Accept") && shown.count("Rewarded advert") && shown.count("Advert"))
        << "the consent dialog, the advert and the banner were on screen";
    for (const std::string& secret : Secrets()) {
        for (const LogEntry& entry : _log.Entries()) {
            EXPECT_EQ(entry.text.find(secret), std::string::npos) << entry.text;
            EXPECT_EQ(entry.channel.find(secret), std::string::npos) << entry.channel;
        }
        for (const std::string& text : shown) {
            EXPECT_EQ(text.find(secret), std::string::npos) << text;
        }
        int files = 0;
        for (const auto& file : std::filesystem::recursive_directory_iterator(_saveFolder.Path())) {
            if (!file.is_regular_file()) {
                continue;
            }
            ++files;
            std::ifstream in(file.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            EXPECT_EQ(bytes.str().find(secret), std::string::npos) << file.path();
        }
        EXPECT_GE(files, 5) << "the craft and the services wrote their files";
    }
}

TEST_F(ServiceSecretsTest, AKeyInTheWrongFormIsDroppedWithAWarningThatNamesTheSettingOnly)
{
    ::setenv("VORALIND_TALLYBEAM_SDK_KEY", "12345-not-digits-XYZ", 1);
    const ServiceSettings settings = ServiceSettings::Load(_settingsFile);
    ::unsetenv("VORALIND_TALLYBEAM_SDK_KEY");
    EXPECT_EQ(settings.tallybeamSdkKey.Reveal(), TrackerKey) << "the file's good value stays";
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "The setting tallybeam_sdk_key from the environment is not 20 digits"));
    // Looks for a fragment of the refused value, so a partly printed one is caught too. The
    // warning's own words "not 20 digits" have a space after "not" and therefore don't match
    // "not-digits".
    for (const LogEntry& entry : _log.Entries()) {
        EXPECT_EQ(entry.text.find("not-digits"), std::string::npos) << entry.text;
    }
}

} // namespace
} // namespace voralind::testing
