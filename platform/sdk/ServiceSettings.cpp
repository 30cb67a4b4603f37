/*
 * Service settings are gathered here from a JSON file and the environment. The secrets run through
 * one table whose rows give the JSON key, the variable, the accepted form and the field to fill;
 * the other two settings are read by hand. Load starts from defaults, applies the file and then
 * the environment, so the later source wins. Current keeps the first result for the process until
 * SetCurrent replaces it.
 */
#include "platform/sdk/ServiceSettings.h"

#include "platform/core/Log.h"
#include "platform/storage/FileSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <optional>

namespace voralind {
namespace {

// The cast matters because the ctype functions are undefined for negative char values. Empty text
// passes, which is why the callers also check the length or emptiness.
bool AllOf(std::string_view s, int (*is)(int)) { return std::all_of(s.begin(), s.end(), [is](char c) { return is(static_cast<unsigned char>(c)) != 0; }); }
bool Hex8(std::string_view s) { return s.size() == 8 && AllOf(s, &isxdigit); }
bool Digits(std::string_view s) { return !s.empty() && AllOf(s, &isdigit); }
// isgraph refuses blanks and control characters, so 31 good characters and a trailing newline fail
// although the length is 32.
bool Printable32(std::string_view s) { return s.size() == 32 && AllOf(s, &isgraph); }
bool Digits20(std::string_view s) { return s.size() == 20 && Digits(s); }
bool Printable22(std::string_view s) { return s.size() == 22 && AllOf(s, &isgraph); }

// The member pointer lets one loop fill different fields, and form completes the sentence of the
// warning in Take.
struct SecretSetting {
    const char* key;
    const char* variable;
    const char* form;
    bool (*valid)(std::string_view);
    Secret ServiceSettings::*field;
};

// Load walks this table for the file and again for the environment, so a new row is picked up from
// both.
constexpr SecretSetting SecretSettings[] = {
    {"ads_app_key", "VORALIND_ADS_APP_KEY", "8 hexadecimal characters", &Hex8, &ServiceSettings::adsAppKey},
    {"orvs_app_id", "VORALIND_ORVS_APP_ID", "a number", &Digits, &ServiceSettings::orvsAppId},
    {"orvs_client_secret", "VORALIND_ORVS_CLIENT_SECRET", "32 printable characters", &Printable32,
     &ServiceSettings::orvsClientSecret},
    {"tallybeam_sdk_key", "VORALIND_TALLYBEAM_SDK_KEY", "20 digits", &Digits20, &ServiceSettings::tallybeamSdkKey},
    {"attribution_dev_key", "VORALIND_ATTRIBUTION_DEV_KEY", "22 printable characters", &Printable22,
     &ServiceSettings::attributionDevKey},
};

// Keeps an unset variable (nullopt) apart from one set to empty text. The copy matters because
// getenv's buffer may change later.
std::optional<std::string> Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void Take(ServiceSettings& settings, const SecretSetting& setting, const std::string& value, std::string_view from)
{
    // Empty means not given: an empty variable neither warns nor wipes the key that the file
    // supplied.
    if (value.empty()) {
        return;
    }
    if (!setting.valid(value)) {
        // The value itself stays out of the log: it may be a real key typed wrongly.
        Log::Warning("services", Concat("The setting ", setting.key, " from ", from, " is not ", setting.form,
                                        "; it is ignored"));
        return;
    }
    settings.*setting.field = Secret(value);
}

bool ReadBool(std::string_view text, bool fallback)
{
    if (text == "1" || text == "true" || text == "yes") {
        return true;
    }
    if (text == "0" || text == "false" || text == "no") {
        return false;
    }
    // Matching is exact, so "TRUE" or "on" yields the fallback.
    return fallback;
}

std::optional<ServiceSettings>& CurrentSettings()
{
    static std::optional<ServiceSettings> settings;
    return settings;
}

} // namespace

std::filesystem::path ServiceSettings::DefaultFile()
{
    if (auto file = Environment("VORALIND_SERVICES_FILE")) {
        return *file;
    }
    // An empty XDG_CONFIG_HOME counts as unset. Without HOME as well, the path starts at the
    // working directory.
    if (auto config = Environment("XDG_CONFIG_HOME"); config && !config->empty()) {
        return std::filesystem::path(*config) / "voralind" / "services.json";
    }
    const auto home = Environment("HOME");
    return std::filesystem::path(home.value_or(".")) / ".config" / "voralind" / "services.json";
}

ServiceSettings ServiceSettings::Load() { return Load(DefaultFile()); }

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file)
{
    ServiceSettings settings;
    // A file that is missing or cannot be read is passed over without a warning, since the
    // environment alone can supply the settings.
    if (const auto text = FileSystem::ReadText(file)) {
        const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
        if (!json.is_object()) {
            Log::Warning("services", Concat("The services settings file ", file.string(), " is not a JSON object"));
        } else {
            for (const SecretSetting& setting : SecretSettings) {
                const auto it = json.find(setting.key);
                if (it != json.end() && it->is_string()) {
                    Take(settings, setting, it->get<std::string>(), "the settings file");
                } else if (it != json.end() && it->is_number_unsigned()) {
                    // Lets a numeric key be written without quotes: 12345 becomes "12345". Numbers
                    // above 18446744073709551615 do not fit in 64 bits, are parsed as floating
                    // point and end in the warning below, so a 20-digit key may need quotes.
                    Take(settings, setting, std::to_string(it->get<uint64_t>()), "the settings file");
                } else if (it != json.end()) {
                    Log::Warning("services", Concat("The setting ", setting.key, " in the settings file is not text"));
                }
            }
            // This setting and the next have no form check, and a value of the wrong type is
            // skipped without a warning.
            if (auto it = json.find("attribution_store_app_id"); it != json.end() && it->is_string()) {
                settings.attributionStoreAppId = it->get<std::string>();
            }
            if (auto it = json.find("orvs_consent_first"); it != json.end() && it->is_boolean()) {
                settings.consentFirst = it->get<bool>();
            }
        }
    }
    // Has to follow the file step, because Take overwrites. A malformed variable leaves the file's
    // value in place.
    for (const SecretSetting& setting : SecretSettings) {
        if (auto value = Environment(setting.variable)) {
            Take(settings, setting, *value, "the environment");
        }
    }
    // Unlike the secrets, a variable set to empty text does clear this value.
    if (auto value = Environment("VORALIND_ATTRIBUTION_STORE_APP_ID")) {
        settings.attributionStoreAppId = *value;
    }
    if (auto value = Environment("VORALIND_ORVS_CONSENT_FIRST")) {
        // The fallback is the value so far, so an unknown word keeps the file's choice or the
        // default.
        settings.consentFirst = ReadBool(*value, settings.consentFirst);
    }
    return settings;
}

const ServiceSettings& ServiceSettings::Current()
{
    // A SetCurrent made before the first call here means the file and environment are not read at
    // all. A later SetCurrent assigns into the same stored object, so references already handed
    // out show the new values.
    if (!CurrentSettings()) {
        CurrentSettings() = Load();
    }
    return *CurrentSettings();
}

void ServiceSettings::SetCurrent(ServiceSettings settings) { CurrentSettings() = std::move(settings); }

} // namespace voralind
