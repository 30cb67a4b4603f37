/*
 * Keeps the installed service and the consent hold in process-wide statics, and writes events as
 * JSON lines. Send checks for a service, then for the hold, and then calls LogAppEvent, which
 * builds the line and hands it to Append. The hold is tested in Send alone, so an event has to go
 * through it to be held back.
 */
#include "platform/sdk/Analytics.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace voralind {
namespace {
std::shared_ptr<IAnalyticsService>& Current()
{
    static std::shared_ptr<IAnalyticsService> service;
    return service;
}
bool heldForConsent = false;
} // namespace

void FileAnalytics::Initialize(std::function<void()> onReady)
{
    _initialized = true;
    if (onReady) {
        onReady();
    }
}

void FileAnalytics::ActivateApp()
{
    nlohmann::ordered_json line;
    line["activate"] = true;
    Append(line.dump());
}

void FileAnalytics::LogAppEvent(const AnalyticsEvent& event)
{
    if (!_initialized) {
        throw AnalyticsError("analytics service is not initialised");
    }
    nlohmann::ordered_json line;
    line["event"] = event.name;
    line["value"] = event.valueToSum;
    // Starts as an object because a default JSON value is null: an event without parameters is
    // written with {}.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& parameter : event.parameters) {
        // Each alternative keeps its own JSON type: int 3 is written as 3, string "3" in quotes. A
        // repeated name keeps its first place and takes the last value.
        std::visit([&](const auto& v) { params[parameter.first] = v; }, parameter.second);
    }
    line["parameters"] = params;
    Append(line.dump());
}

void FileAnalytics::Append(const std::string& line)
{
    std::error_code ec;
    // The error code is not looked at: without the folder the open below fails, and the stream
    // check throws.
    std::filesystem::create_directories(_file.parent_path(), ec);
    std::ofstream out(_file, std::ios::app);
    out << line << '\n';
    if (!out) {
        throw AnalyticsError("could not write " + _file.string());
    }
}

IAnalyticsService* Analytics::Service() { return Current().get(); }

void Analytics::SetService(std::shared_ptr<IAnalyticsService> service) { Current() = std::move(service); }

void Analytics::Send(const AnalyticsEvent& event)
{
    IAnalyticsService* service = Service();
    if (!service) {
        throw AnalyticsError("no analytics service");
    }
    if (heldForConsent) {
        throw AnalyticsError("no consent to send events yet");
    }
    service->LogAppEvent(event);
}

void Analytics::SetHeldForConsent(bool held) { heldForConsent = held; }

bool Analytics::IsHeldForConsent() { return heldForConsent; }

} // namespace voralind
