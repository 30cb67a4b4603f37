// The come-back reminder on the desktop's file-kept notifications, with a clock the
// test moves: its channel, its texts, exactly one pending a day after every start and
// resume, kept across restarts, and −1 kept when it could not be scheduled.
#include "platform/Sdk.h"
#include "platform/storage/Preferences.h"
#include "progress/SaveSystem.h"
#include "services/NotificationManager.h"
#include "tests/support/GameTest.h"

#include <algorithm>

namespace voralind {
namespace {

using testing::GameTest;

// Runs the reminder manager against a file-backed notification service whose clock reads the
// fixture's now, so a test moves time by adding seconds to that field. The state under test lives
// in two places, the notification file in the save folder and the preference that holds the
// reminder's identifier, and the shared check requires them to agree. Restart plays the part of a
// new process: it rereads the preferences and builds another service on the same file before the
// manager loads again.
constexpr int64_t Christmas = 1798156800; // 2026-12-25 00:00 UTC
constexpr int64_t Hour = 60 * 60;

class NotificationManagerTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        service = NewService();
        Notifications::SetService(service);
    }
    void TearDown() override
    {
        // The base goes first, so the service is still installed while the game is torn down.
        GameTest::TearDown();
        Notifications::SetService(nullptr);
    }
    std::shared_ptr<FileNotifications> NewService()
    {
        // The lambda reads now on each call, so moving the clock also reaches services built
        // earlier. It captures the fixture, which a service using the clock must not outlive.
        return std::make_shared<FileNotifications>(_saveFolder.File("notifications.json"), [this] { return now; });
    }
    void LoadManager()
    {
        LoadScene([](Engine& engine) { engine.CreateObject("NotificationManager")->AddComponent<NotificationManager>(); });
        Step();
    }
    // A new process on the same save folder.
    void Restart()
    {
        // Must come before the manager loads, since the manager looks up the earlier reminder's
        // stored identifier at its start.
        Preferences::Reload();
        service = NewService();
        Notifications::SetService(service);
        LoadManager();
    }
    // The fallback −99 is neither a real identifier nor the −1 of a failed schedule, so a missing
    // key cannot pass for either.
    int32_t Stored() const { return SaveSystem::LoadIntFromPrefs(NotificationManager::notIndexKey, -99); }
    void ExpectOnePendingFiringAt(int64_t fireTime)
    {
        const auto entries = service->Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].notification.fireTime, fireTime);
        EXPECT_EQ(entries[0].id, Stored()) << "the preference names the pending reminder";
        EXPECT_EQ(NotificationManager::NotIndex(), Stored());
        EXPECT_EQ(service->Status(entries[0].id), NotificationStatus::Scheduled);
    }

    int64_t now = Christmas;
    std::shared_ptr<FileNotifications> service;
};

TEST_F(NotificationManagerTest, FirstStartRegistersTheChannelCancelsMinusOneHarmlesslyAndSchedulesOne)
{
    EXPECT_FALSE(_saveFolder.Exists("notifications.json"));
    LoadManager();
    const auto channels = service->Channels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].id, "default_channel");
    EXPECT_EQ(channels[0].name, "Default Channel");
    EXPECT_EQ(channels[0].description, "Generic notifications");
    EXPECT_EQ(channels[0].importance, 4);
    ExpectOnePendingFiringAt(Christmas + 24 * Hour);
    // The first identifier is 0, so 0 is a valid reminder and only −1 means none.
    EXPECT_EQ(Stored(), 0);
    const auto reminder = service->Entries()[0].notification;
    EXPECT_EQ(reminder.smallIcon, "smallicon");
    EXPECT_EQ(reminder.largeIcon, "largeicon");
    EXPECT_EQ(reminder.channelId, "default_channel");
    // At a first start there is no earlier reminder to cancel, and trying to must not warn.
    EXPECT_EQ(_log.Count(LogLevel::Warning), 0);
}

TEST_F(NotificationManagerTest, EveryReminderShowsTheTitleAndBodyOfOneIndex)
{
    LoadManager();
    auto* manager = FindObjectOfType<NotificationManager>();
    std::vector<bool> seen(3, false);
    // If the three pairs were drawn evenly and independently, 40 draws would miss one of them
    // about once in 3.7 million runs.
    for (int i = 0; i < 40; ++i) {
        const int32_t id = manager->SendComebackNotification();
        const auto entries = service->Entries();
        // Found by identifier rather than position, because the start has already scheduled a
        // reminder of its own.
        const auto it = std::find_if(entries.begin(), entries.end(), [id](const auto& e) { return e.id == id; });
        ASSERT_NE(it, entries.end());
        const auto& titles = NotificationManager::title;
        const auto title = std::find(titles.begin(), titles.end(), it->notification.title);
        ASSERT_NE(title, titles.end()) << it->notification.title;
        // The title's position must also pick the body. The search returns the first match, so
        // this relies on the titles being different.
        const size_t index = size_t(title - titles.begin());
        EXPECT_EQ(it->notification.text, NotificationManager::text[index]) << index;
        seen[index] = true;
        manager->RemoveCurrentNotification();
    }
    EXPECT_EQ(seen, std::vector<bool>(3, true)) << "all three pairs come up";
    EXPECT_STREQ(NotificationManager::title[1], "Long time no see!");
    EXPECT_STREQ(NotificationManager::text[1], "Come back to Voralind, customers are waiting for you!");
}

TEST_F(NotificationManagerTest, AResumeReplacesThePendingReminderWithOneADayAfterIt)
{
    LoadManager();
    now += 2 * Hour;
    GetEngine().Pause(true);
    ExpectOnePendingFiringAt(Christmas + 24 * Hour); // a pause does nothing
    GetEngine().Pause(false);
    // The resume comes 2 hours in and the reminder a day later, so 2 + 24 = 26 hours after the
    // start.
    ExpectOnePendingFiringAt(Christmas + 26 * Hour);
    EXPECT_EQ(Stored(), 1);
}

TEST_F(NotificationManagerTest, TheReminderOutlivesTheProcessAndIsDeliveredOnceItsTimeHasPassed)
{
    LoadManager();
    // The clock has not moved, so reminder 0 is still pending; the new start reports it as not
    // delivered and replaces it with reminder 1.
    Restart();
    ExpectOnePendingFiringAt(Christmas + 24 * Hour); // the old one cancelled, a new one kept
    EXPECT_EQ(Stored(), 1) << "identifiers go on across restarts";
    EXPECT_TRUE(_log.Contains(LogLevel::Message, "Reminder 0 was not delivered"));

    now += 25 * Hour; // the player stayed away a day
    // Reminder 1 is due at 24 hours and the clock stands at 25. A service built afresh must work
    // out the delivery from the file alone.
    auto later = NewService();
    EXPECT_EQ(later->Status(1), NotificationStatus::Delivered);
    // Cleared so that the message checked below can only come from the second restart.
    _log.Clear();
    Restart();
    EXPECT_TRUE(_log.Contains(LogLevel::Message, "Reminder 1 was delivered"));
    ExpectOnePendingFiringAt(Christmas + 49 * Hour);
}

TEST_F(NotificationManagerTest, AScheduleThatFailsKeepsMinusOne)
{
    LoadManager();
    service->SetRefusing(true);
    now += Hour;
    GetEngine().Pause(false);
    // The old reminder is cancelled before the new one is refused, so nothing is pending and the
    // stored identifier must not go on naming the cancelled one.
    EXPECT_EQ(Stored(), -1);
    EXPECT_EQ(NotificationManager::NotIndex(), -1);
    EXPECT_TRUE(service->Entries().empty()) << "the earlier one was cancelled";
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "The come-back reminder could not be scheduled"));
    service->SetRefusing(false);
    GetEngine().Pause(false);
    ExpectOnePendingFiringAt(now + 24 * Hour);
}

TEST_F(NotificationManagerTest, AnUnreadableStoreStartsEmptyWithAWarning)
{
    // SetUp has already built the service, so this test depends on the file being read at first
    // use and not in the constructor.
    _saveFolder.Write("notifications.json", "{not json");
    LoadManager();
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "is unreadable"));
    ExpectOnePendingFiringAt(Christmas + 24 * Hour);
}

} // namespace
} // namespace voralind
