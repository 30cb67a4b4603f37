#include "progress/SaveSystem.h"

#include "platform/storage/Preferences.h"
#include "tests/support/TempSaveFolder.h"

#include <gtest/gtest.h>

namespace voralind {
namespace {

TEST(SaveSystemTest, PreferencesGiveTheirDefaultBeforeTheyAreSet)
{
    testing::TempSaveFolder folder;

    EXPECT_EQ(SaveSystem::LoadIntFromPrefs("notificationIndexKey", -1), -1);
    EXPECT_EQ(SaveSystem::LoadIntFromPrefs("firstLaunch", 0), 0);
    EXPECT_EQ(SaveSystem::LoadMFloatFromPrefs("money", 0.0f), 0.0f);
}

TEST(SaveSystemTest, PreferencesSurviveARestart)
{
    testing::TempSaveFolder folder;
    SaveSystem::SaveFloatToPrefs("money", 2.5f);
    SaveSystem::SaveIntToPrefs("firstLaunch", 1);
    SaveSystem::SaveIntToPrefs("notificationIndexKey", 3);

    Preferences::Reload();

    EXPECT_EQ(SaveSystem::LoadMFloatFromPrefs("money", 0.0f), 2.5f);
    EXPECT_EQ(SaveSystem::LoadIntFromPrefs("firstLaunch", 0), 1);
    EXPECT_EQ(SaveSystem::LoadIntFromPrefs("notificationIndexKey", -1), 3);
}

} // namespace
} // namespace voralind
