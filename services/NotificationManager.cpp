/*
 * Replaces the pending reminder on start and on each return to the foreground. The identifier in
 * notIndex links the steps: it is loaded from the preferences, used to check and cancel the old
 * reminder, then overwritten and saved by the new send.
 */
#include "services/NotificationManager.h"

#include "platform/Sdk.h"
#include "progress/SaveSystem.h"

namespace voralind {

void NotificationManager::Awake() { notIndex = SaveSystem::LoadIntFromPrefs(notIndexKey, -1); }

void NotificationManager::Start()
{
    // The channel is registered before Renew, because the reminder sent there names it by
    // ChannelId.
    if (INotificationService* service = Notifications::Service()) {
        service->RegisterChannel({ChannelId, "Default Channel", "Generic notifications", 4});
    } else {
        Log::Message("notifications", "There is no notification service; no reminder is kept");
        return;
    }
    Renew();
}

void NotificationManager::OnApplicationPause(bool paused)
{
    if (paused || !Notifications::Service()) {
        return;
    }
    // The last send's identifier, as kept.
    notIndex = SaveSystem::LoadIntFromPrefs(notIndexKey, -1);
    Renew();
}

void NotificationManager::Renew()
{
    // The order matters: the status is read before the cancel can change it, and the cancel needs
    // the old identifier, which the send overwrites.
    Log::Message("notifications", Concat("Reminder ", notIndex, IsNotificationDelivered() ? " was" : " was not",
                                         " delivered"));
    RemoveCurrentNotification();
    SendComebackNotification();
}

bool NotificationManager::IsNotificationDelivered() const
{
    const INotificationService* service = Notifications::Service();
    return service && service->Status(notIndex) == NotificationStatus::Delivered;
}

void NotificationManager::RemoveCurrentNotification()
{
    if (INotificationService* service = Notifications::Service()) {
        service->Cancel(notIndex);
    }
}

int32_t NotificationManager::SendComebackNotification()
{
    INotificationService* service = Notifications::Service();
    if (!service) {
        return -1;
    }
    const int index = Random::Range(0, int(title.size()));
    LocalNotification reminder;
    reminder.title = title[size_t(index)];
    // One index serves both arrays, so title 1, "Long time no see!", comes with text 1; the arrays
    // must keep equal lengths.
    reminder.text = text[size_t(index)];
    // The delay is 86400 seconds, so a send at 1000 fires at 87400.
    reminder.fireTime = service->Now() + ReminderDelaySeconds;
    reminder.smallIcon = "smallicon";
    reminder.largeIcon = "largeicon";
    reminder.channelId = ChannelId;
    int32_t id = service->Send(reminder);
    if (id < 0) {
        // Kept as "none", so no later cancel or check takes an error for a reminder.
        Log::Warning("notifications", "The come-back reminder could not be scheduled");
        id = -1;
    }
    notIndex = id;
    // Saved so that a later run of the game can still cancel this reminder.
    SaveSystem::SaveIntToPrefs(notIndexKey, id);
    return id;
}

} // namespace voralind
