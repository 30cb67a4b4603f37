/*
 * Keeps channels and notifications in one JSON file, which is the single source of truth: nothing
 * is cached between calls. Each change loads the whole state, edits that copy and saves it back
 * whole, while Status only loads. Nothing here fires a notification; delivery is worked out by
 * comparing the fire time with the clock. A channel has to be registered before Send accepts a
 * notification for it.
 */
#include "platform/sdk/Notifications.h"

#include "platform/core/Log.h"
#include "platform/storage/FileSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

namespace voralind {
namespace {

std::shared_ptr<INotificationService>& Current()
{
    static std::shared_ptr<INotificationService> service;
    return service;
}

} // namespace

int64_t SystemNow()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// An empty clock falls back to the system's, so _clock can be called without a check.
FileNotifications::FileNotifications(std::filesystem::path file, NotificationClock clock)
    : _file(std::move(file)), _clock(clock ? std::move(clock) : NotificationClock(SystemNow))
{
}

// Gives an empty state when there is no text to read or its root is not an object; only the second
// case is logged. Missing fields take the defaults given here.
FileNotifications::State FileNotifications::Load() const
{
    State state;
    const auto text = FileSystem::ReadText(_file);
    if (!text) {
        return state;
    }
    // With exceptions off, broken text gives a discarded value, which is not an object either, so
    // both cases end in the branch below.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        Log::Warning("notifications", Concat("The notification store ", _file.filename().string(),
                                             " is unreadable; it starts empty"));
        return state;
    }
    state.nextId = std::max(0, json.value("nextId", 0));
    for (const auto& c : json.value("channels", nlohmann::json::array())) {
        if (c.is_object()) {
            state.channels.push_back({c.value("id", ""), c.value("name", ""), c.value("description", ""),
                                      c.value("importance", 3)});
        }
    }
    for (const auto& n : json.value("notifications", nlohmann::json::array())) {
        if (!n.is_object()) {
            continue;
        }
        Entry entry;
        entry.id = n.value("id", -1);
        entry.notification = {n.value("title", ""),     n.value("text", ""),      n.value("fireTime", int64_t(0)),
                              n.value("smallIcon", ""), n.value("largeIcon", ""), n.value("channel", "")};
        // An entry without an identifier reads as -1, the value Send returns for failure, and is
        // dropped.
        if (entry.id >= 0) {
            // Keeps new identifiers above those held even if the stored counter lags: with nextId
            // 2 and an entry 7, the next one is 8.
            state.nextId = std::max(state.nextId, entry.id + 1);
            state.entries.push_back(std::move(entry));
        }
    }
    return state;
}

bool FileNotifications::Save(const State& state) const
{
    nlohmann::ordered_json json;
    json["nextId"] = state.nextId;
    json["channels"] = nlohmann::ordered_json::array();
    for (const NotificationChannel& c : state.channels) {
        json["channels"].push_back(
            {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    }
    json["notifications"] = nlohmann::ordered_json::array();
    for (const Entry& e : state.entries) {
        const LocalNotification& n = e.notification;
        json["notifications"].push_back({{"id", e.id},
                                         {"title", n.title},
                                         {"text", n.text},
                                         {"fireTime", n.fireTime},
                                         {"smallIcon", n.smallIcon},
                                         {"largeIcon", n.largeIcon},
                                         {"channel", n.channelId}});
    }
    std::string error;
    if (!FileSystem::WriteTextAtomic(_file, json.dump(), &error)) {
        Log::Warning("notifications", Concat("The notification store could not be written: ", error));
        return false;
    }
    return true;
}

void FileNotifications::RegisterChannel(const NotificationChannel& channel)
{
    State state = Load();
    auto it = std::find_if(state.channels.begin(), state.channels.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
    // Registering a known identifier again replaces the channel in place, so the file never gains
    // a duplicate from here.
    if (it != state.channels.end()) {
        *it = channel;
    } else {
        state.channels.push_back(channel);
    }
    // The result is dropped: a failed write leaves a warning in the log and the file's earlier
    // channels in force.
    Save(state);
}

int32_t FileNotifications::Send(const LocalNotification& notification)
{
    if (_refusing) {
        return -1;
    }
    State state = Load();
    const bool knownChannel = std::any_of(state.channels.begin(), state.channels.end(),
                                          [&](const NotificationChannel& c) { return c.id == notification.channelId; });
    if (!knownChannel) {
        Log::Warning("notifications", Concat("There is no channel \"", notification.channelId, "\""));
        return -1;
    }
    // The raised counter is saved along with the entry, and Cancel leaves it alone: after 4 is
    // sent and cancelled, the next is 5.
    const int32_t id = state.nextId++;
    state.entries.push_back({id, notification});
    // An identifier is handed out only once it is stored. After a failed write the edited copy is
    // lost, so a later send can get the same number.
    return Save(state) ? id : -1;
}

void FileNotifications::Cancel(int32_t id)
{
    State state = Load();
    const auto before = state.entries.size();
    std::erase_if(state.entries, [id](const Entry& e) { return e.id == id; });
    // An unknown identifier removes nothing, and the file is then not rewritten.
    if (state.entries.size() != before) {
        Save(state);
    }
}

NotificationStatus FileNotifications::Status(int32_t id) const
{
    // The loop's reference to the member keeps the temporary State alive until the loop ends.
    for (const Entry& e : Load().entries) {
        if (e.id == id) {
            // The fire second itself counts as delivered: for fireTime 100, a clock at 99 gives
            // Scheduled and at 100 Delivered. The result is not stored, so setting the clock back
            // to 99 gives Scheduled again.
            return e.notification.fireTime <= _clock() ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
        }
    }
    return NotificationStatus::Unknown;
}

INotificationService* Notifications::Service() { return Current().get(); }

void Notifications::SetService(std::shared_ptr<INotificationService> service) { Current() = std::move(service); }

} // namespace voralind
