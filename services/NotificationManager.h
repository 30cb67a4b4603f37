// NotificationManager: keeps one come-back reminder with the device's notification
// service. On start and on every return to the foreground it cancels the pending
// reminder and schedules a new one a day later; the reminder's identifier lives in the
// preference "notificationIndexKey" (−1: none, also when scheduling failed).
#pragma once

#include "platform/Core.h"

#include <array>
#include <cstdint>

namespace voralind {

class NotificationManager : public Component {
public:
    static constexpr const char* notIndexKey = "notificationIndexKey";
    static constexpr const char* ChannelId = "default_channel";
    static constexpr int64_t ReminderDelaySeconds = 24 * 60 * 60;
    // Title and body are taken together, by one index.
    static constexpr std::array<const char*, 3> title = {"A FREE upgrade is waiting you", "Long time no see!",
                                                         "Come in the game!"};
    static constexpr std::array<const char*, 3> text = {"New tools for your perfect crafts",
                                                        "Come back to Voralind, customers are waiting for you!",
                                                        "It's time to unleash your creativity."};

    bool IsNotificationDelivered() const;
    void RemoveCurrentNotification();
    // Schedules the reminder, keeps its identifier (−1 when it could not be) and returns it.
    int32_t SendComebackNotification();

    static int32_t NotIndex() { return notIndex; }

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void Renew();
    static inline int32_t notIndex = -1;
};

} // namespace voralind
