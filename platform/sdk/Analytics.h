// The analytics service stand-in: named app events with a value to sum and an ordered
// parameter map. The desktop service appends each event as one JSON line to a file
// (analytics.jsonl in the save folder); tests install RecordingAnalytics.
// A call on a service that is not ready throws AnalyticsError; the game's callers
// catch it, log and go on.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace voralind {

using AnalyticsValue = std::variant<std::string, int, float>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>; // in the order sent

struct AnalyticsEvent {
    std::string name;
    float valueToSum = 1.0f;
    AnalyticsParameters parameters;
};

class AnalyticsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual bool IsInitialized() const = 0;
    // Starts the service; onReady runs once it is (at once for the stand-ins).
    virtual void Initialize(std::function<void()> onReady) = 0;
    virtual void ActivateApp() = 0;
    // Throws AnalyticsError when the service cannot take the event.
    virtual void LogAppEvent(const AnalyticsEvent& event) = 0;
};

// Appends events as JSON lines: {"event":name,"value":v,"parameters":{...}}.
class FileAnalytics final : public IAnalyticsService {
public:
    explicit FileAnalytics(std::filesystem::path file) : _file(std::move(file)) {}
    bool IsInitialized() const override { return _initialized; }
    void Initialize(std::function<void()> onReady) override;
    void ActivateApp() override;
    void LogAppEvent(const AnalyticsEvent& event) override;

private:
    void Append(const std::string& line);
    std::filesystem::path _file;
    bool _initialized = false;
};

// Keeps events in memory, for tests; can be told to fail.
class RecordingAnalytics final : public IAnalyticsService {
public:
    bool IsInitialized() const override { return _initialized; }
    void Initialize(std::function<void()> onReady) override
    {
        _initialized = true;
        if (onReady) {
            onReady();
        }
    }
    void ActivateApp() override { ++activations; }
    void LogAppEvent(const AnalyticsEvent& event) override
    {
        if (failing) {
            throw AnalyticsError("analytics service unavailable");
        }
        events.push_back(event);
    }

    std::vector<AnalyticsEvent> events;
    int activations = 0;
    bool failing = false;

private:
    bool _initialized = true;
};

namespace Analytics {
// The process's service; null until the host (or a test) installs one. Calls without
// one throw AnalyticsError.
IAnalyticsService* Service();
void SetService(std::shared_ptr<IAnalyticsService> service);
// Throws AnalyticsError while events are held for consent.
void Send(const AnalyticsEvent& event);
// Held while a consent-first start waits for the player's answer: nothing goes out.
void SetHeldForConsent(bool held);
bool IsHeldForConsent();
} // namespace Analytics

} // namespace voralind
