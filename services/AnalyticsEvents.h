// AnalyticsEvents: every app event the game reports, with its name and parameter keys
// in the order sent. Each call sends one event (value 1 unless stated) and throws
// AnalyticsError when the service cannot take it; callers catch, log and go on.
#pragma once

#include <string>

namespace voralind::AnalyticsEvents {

void LogCraftStartedEvent(const std::string& plateName);
// NOTE: sent under the name "Craft Finished" (without "Stars"), as the dashboards expect.
void LogPlateStarted(const std::string& plateName, int day, int orderIndex, int plateNumber);
void LogCraftFinishedEvent(const std::string& plateName, int day, int order, float stars, int plateNumber);
void LogStageCompleteEvent(const std::string& stageName, const std::string& plateName);
void LogDoneClicked(const std::string& plateName, const std::string& stateName);
void LogHighScoreAchivedEvent(const std::string& plateName, float stars);
void LogMinimumScoreAchivedEvent(const std::string& plateName, float starsAmount);
void LogDayCompleteEvent(int levelNumber);
void LogRewardedGet(const std::string& rewardName);
void LogInteriorUpgrade(const std::string& upgradeType, int level);
void LogGiftAppeared(const std::string& giftName, int giftIndex);
void LogGiftGet(const std::string& giftName, int giftIndex);
void LogGiftSkip(const std::string& giftName, int giftIndex);
void LogLevelQuitEvent(const std::string& plateName);
void LogTotalPlatesCraftedEvent(int inc, float valToSum);

} // namespace voralind::AnalyticsEvents
