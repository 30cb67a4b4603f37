// Local notifications: channels, scheduling, cancelling and status by identifier.
//
//   FileNotifications    the desktop service: every scheduled notification is kept in a
//                        file ("notifications.json" in the save folder), so it outlives the
//                        process; one whose fire time has passed reports Delivered.
//                        Identifiers stay unique across restarts (the next one is kept too).
//   The clock is injected (seconds since the epoch); tests move it by hand.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace voralind {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
};

struct LocalNotification {
    std::string title;
    std::string text;
    int64_t fireTime = 0; // seconds since the epoch
    std::string smallIcon;
    std::string largeIcon;
    std::string channelId;
};

enum class NotificationStatus : int32_t { Unknown = 0, Scheduled = 1, Delivered = 2 };

class INotificationService {
public:
    virtual ~INotificationService() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // The new notification's identifier (≥ 0), or −1 when it could not be scheduled.
    virtual int32_t Send(const LocalNotification& notification) = 0;
    // No effect for an identifier the service does not hold.
    virtual void Cancel(int32_t id) = 0;
    virtual NotificationStatus Status(int32_t id) const = 0;
    virtual int64_t Now() const = 0;
};

using NotificationClock = std::function<int64_t()>;
int64_t SystemNow();

class FileNotifications final : public INotificationService {
public:
    explicit FileNotifications(std::filesystem::path file, NotificationClock clock = SystemNow);

    void RegisterChannel(const NotificationChannel& channel) override;
    int32_t Send(const LocalNotification& notification) override;
    void Cancel(int32_t id) override;
    NotificationStatus Status(int32_t id) const override;
    int64_t Now() const override { return _clock(); }

    struct Entry {
        int32_t id = -1;
        LocalNotification notification;
    };
    // Every notification held (scheduled or delivered), as the file has them.
    std::vector<Entry> Entries() const { return Load().entries; }
    std::vector<NotificationChannel> Channels() const { return Load().channels; }
    // Test hook: the next sends fail (as when the player refused notifications).
    void SetRefusing(bool refusing) { _refusing = refusing; }

private:
    struct State {
        int32_t nextId = 0;
        std::vector<NotificationChannel> channels;
        std::vector<Entry> entries;
    };
    State Load() const;
    bool Save(const State& state) const;

    std::filesystem::path _file;
    NotificationClock _clock;
    bool _refusing = false;
};

namespace Notifications {
// The process's service; null until the host (or a test) installs one.
INotificationService* Service();
void SetService(std::shared_ptr<INotificationService> service);
} // namespace Notifications

} // namespace voralind
