// The service keys from the settings file and the environment: each in its form or
// dropped with a warning that names the setting and never the value; the environment
// wins; a missing file is no settings, an unreadable one a warning.
#include "platform/core/Log.h"
#include "platform/sdk/ServiceSettings.h"
#include "tests/support/TempSaveFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace voralind {
namespace {

// Feeds settings text and environment variables to ServiceSettings::Load and checks the fields and
// the log that come out. LoadText writes the text into a temporary folder and loads it from there,
// so each call replaces the file of the one before. The log capture lives as long as the test and
// gathers messages over several loads, which is why it is cleared between cases. Variables set by
// a test are removed again in TearDown.
class ServiceSettingsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // TearDown also runs after a failed assertion, so no variable leaks into the next test. A
        // test that sets another variable must add its name here.
        for (const char* name : {"VORALIND_ADS_APP_KEY", "VORALIND_ORVS_APP_ID", "VORALIND_ORVS_CONSENT_FIRST"}) {
            ::unsetenv(name);
        }
    }
    ServiceSettings LoadText(std::string_view text)
    {
        folder.Write("services.json", text);
        return ServiceSettings::Load(folder.File("services.json"));
    }
    testing::TempSaveFolder folder;
    LogCapture log;
};

TEST_F(ServiceSettingsTest, EachKeyIsTakenInItsFormAndDroppedOtherwiseWithoutItsValueInTheLog)
{
    struct Case {
        const char* key;
        const char* value;
        bool taken;
        // A pointer to member lets one loop check a different field in each row.
        Secret ServiceSettings::*field;
    };
    // Each refused value has a single fault: a z among hex digits, a character too many, a letter
    // among digits, a space inside a value of the right length, or one character too few (19 for
    // 20, 21 for 22).
    const Case cases[] = {
        {"ads_app_key", "85460dcd", true, &ServiceSettings::adsAppKey},
        {"ads_app_key", "85460dcz", false, &ServiceSettings::adsAppKey},
        {"ads_app_key", "85460dcd0", false, &ServiceSettings::adsAppKey},
        {"orvs_app_id", "4242", true, &ServiceSettings::orvsAppId},
        {"orvs_app_id", "42a42", false, &ServiceSettings::orvsAppId},
        {"orvs_client_secret", "0123456789abcdef0123456789ABCDEF", true, &ServiceSettings::orvsClientSecret},
        {"orvs_client_secret", "0123456789abcdef 123456789ABCDEF", false, &ServiceSettings::orvsClientSecret},
        {"tallybeam_sdk_key", "11112222333344445555", true, &ServiceSettings::tallybeamSdkKey},
        {"tallybeam_sdk_key", "1111222233334444555", false, &ServiceSettings::tallybeamSdkKey},
        {"attribution_dev_key", "abcdefghijklmnopqrstuv", true, &ServiceSettings::attributionDevKey},
        {"attribution_dev_key", "abcdefghijklmnopqrstu", false, &ServiceSettings::attributionDevKey},
    };
    for (const Case& c : cases) {
        log.Clear();
        // The value is pasted in unescaped, so a case must not contain a quote or a backslash.
        const ServiceSettings settings = LoadText(std::string("{\"") + c.key + "\":\"" + c.value + "\"}");
        EXPECT_EQ((settings.*c.field).Reveal(), c.taken ? c.value : "") << c.key << " " << c.value;
        // The warning must appear exactly when the value was dropped: a taken key that warns fails
        // too.
        EXPECT_EQ(log.Contains(LogLevel::Warning, std::string("The setting ") + c.key), !c.taken) << c.value;
        // Looks through entries of all levels, and for taken values too, since a good key is the
        // one that matters most in a log.
        for (const LogEntry& entry : log.Entries()) {
            EXPECT_EQ(entry.text.find(c.value), std::string::npos) << entry.text;
        }
    }
}

TEST_F(ServiceSettingsTest, TheEnvironmentWinsOverTheFile)
{
    ::setenv("VORALIND_ADS_APP_KEY", "0000beef", 1);
    ::setenv("VORALIND_ORVS_CONSENT_FIRST", "0", 1);
    // The file gives other values for both variables, so the environment has to replace them: "0"
    // turns the file's true into false. The app id is set in the file alone and comes through from
    // there.
    const ServiceSettings settings =
        LoadText(R"({"ads_app_key":"1111cafe","orvs_app_id":"77","orvs_consent_first":true,"attribution_store_app_id":""})");
    EXPECT_EQ(settings.adsAppKey.Reveal(), "0000beef");
    EXPECT_EQ(settings.orvsAppId.Reveal(), "77");
    EXPECT_FALSE(settings.consentFirst);
    EXPECT_EQ(settings.attributionStoreAppId, "");
}

TEST_F(ServiceSettingsTest, NoFileGivesNoKeysAndABadFileAWarning)
{
    const ServiceSettings none = ServiceSettings::Load(folder.File("missing.json"));
    EXPECT_TRUE(none.adsAppKey.Empty());
    EXPECT_TRUE(none.consentFirst) << "consent first unless told otherwise";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // An array is valid JSON but has no keys to look up. The returned settings are not used; only
    // the warning counts.
    LoadText("[1, 2]");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is not a JSON object"));
    log.Clear();
    // Unquoted numbers are turned into text and then held to the same form: 4242 passes as an app
    // id, while 12 is too short for the ads key and is dropped.
    const ServiceSettings numbers = LoadText(R"({"orvs_app_id":4242,"ads_app_key":12})");
    EXPECT_EQ(numbers.orvsAppId.Reveal(), "4242") << "a number is read as its digits";
    EXPECT_TRUE(numbers.adsAppKey.Empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "The setting ads_app_key from the settings file"));
}

} // namespace
} // namespace voralind
