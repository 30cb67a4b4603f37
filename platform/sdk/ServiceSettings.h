// The service keys and identifiers of the device services: read from a settings file
// (a JSON object, outside the save folder) and the environment, which wins. They are
// never part of the code, and never logged, shown or written by the game: a Secret has
// no stream output, and its value is read only where a service is handed it.
//
//   settings file: $VORALIND_SERVICES_FILE, else $XDG_CONFIG_HOME/voralind/services.json
//                  (~/.config/voralind/services.json)
//   keys:          "ads_app_key", "orvs_app_id", "orvs_client_secret", "tallybeam_sdk_key",
//                  "attribution_dev_key", "attribution_store_app_id", "orvs_consent_first"
//   environment:   VORALIND_ADS_APP_KEY, VORALIND_ORVS_APP_ID, VORALIND_ORVS_CLIENT_SECRET,
//                  VORALIND_TALLYBEAM_SDK_KEY, VORALIND_ATTRIBUTION_DEV_KEY,
//                  VORALIND_ATTRIBUTION_STORE_APP_ID, VORALIND_ORVS_CONSENT_FIRST
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace voralind {

class Secret {
public:
    Secret() = default;
    explicit Secret(std::string value) : _value(std::move(value)) {}
    bool Empty() const { return _value.empty(); }
    // Only for handing the value to the service that needs it.
    const std::string& Reveal() const { return _value; }
    bool operator==(const Secret&) const = default;

private:
    std::string _value;
};

struct ServiceSettings {
    Secret adsAppKey;             // 8 hexadecimal characters
    Secret orvsAppId;             // decimal digits
    Secret orvsClientSecret;      // 32 printable characters
    Secret tallybeamSdkKey;       // 20 decimal digits
    Secret attributionDevKey;     // 22 characters
    std::string attributionStoreAppId; // empty in this game
    bool consentFirst = true;     // the publisher kit asks for consent before anything is tracked

    // The file (when present) and then the environment. A value in the wrong form is
    // dropped with a warning that names the setting, never its value.
    static ServiceSettings Load();
    static ServiceSettings Load(const std::filesystem::path& file);
    static std::filesystem::path DefaultFile();

    // The process's settings, loaded on first use.
    static const ServiceSettings& Current();
    static void SetCurrent(ServiceSettings settings);
};

} // namespace voralind
