/*
 * Turns moments of play into app events: each function packs its arguments into one event and
 * hands it to Analytics::Send before returning. No state is kept and nothing is caught, so a
 * failed send reaches the caller as an exception. Names and keys are matched as text by whoever
 * reads the data, so their differing case, spacing and spelling must stay as they are.
 */
#include "services/AnalyticsEvents.h"

#include "platform/Sdk.h"

namespace voralind::AnalyticsEvents {

void LogCraftStartedEvent(const std::string& plateName)
{
    Analytics::Send({"Craft Started", 1.0f, {{"PlateName", plateName}}});
}

void LogPlateStarted(const std::string& plateName, int day, int orderIndex, int plateNumber)
{
    Analytics::Send({"Craft Finished",
                     1.0f,
                     {{"PlateName", plateName}, {"Day", day}, {"OrderIndexInDay", orderIndex}, {"PlateNumber", plateNumber}}});
}

void LogCraftFinishedEvent(const std::string& plateName, int day, int order, float stars, int plateNumber)
{
    // The event name is the same as LogPlateStarted's; the Stars entry is what tells the two
    // apart.
    Analytics::Send({"Craft Finished",
                     1.0f,
                     {{"PlateName", plateName},
                      {"Stars", stars},
                      {"Day", day},
                      {"OrderIndexInDay", order},
                      {"PlateNumber", plateNumber}}});
}

void LogStageCompleteEvent(const std::string& stageName, const std::string& plateName)
{
    Analytics::Send({"StageComplete", 1.0f, {{"StageName", stageName}, {"PlateName", plateName}}});
}

void LogDoneClicked(const std::string& plateName, const std::string& stateName)
{
    // The plate goes under the key "Plate" here, while the other events that carry it use
    // "PlateName".
    Analytics::Send({"DoneClicked", 1.0f, {{"Plate", plateName}, {"stateName", stateName}}});
}

void LogHighScoreAchivedEvent(const std::string& plateName, float stars)
{
    Analytics::Send({"High Score Achived", 1.0f, {{"PlateName", plateName}, {"Stars", stars}}});
}

void LogMinimumScoreAchivedEvent(const std::string& plateName, float starsAmount)
{
    Analytics::Send({"MinimumScoreAchived", 1.0f, {{"PlateName", plateName}, {"StarsAmount", starsAmount}}});
}

void LogDayCompleteEvent(int levelNumber) { Analytics::Send({"DayComplete", 1.0f, {{"DayComplete", levelNumber}}}); }

// The reward's name is both event name and parameter, so each distinct reward is an event of its
// own: "Vase" goes out as the event "Vase" with reward = "Vase".
void LogRewardedGet(const std::string& rewardName) { Analytics::Send({rewardName, 1.0f, {{"reward", rewardName}}}); }

void LogInteriorUpgrade(const std::string& upgradeType, int level)
{
    Analytics::Send({"InteriorUpgrade", 1.0f, {{"upgradeType", upgradeType}, {"level", level}}});
}

void LogGiftAppeared(const std::string& giftName, int giftIndex)
{
    Analytics::Send({"GiftAppeared", 1.0f, {{"giftName", giftName}, {"giftIndex", giftIndex}}});
}

void LogGiftGet(const std::string& giftName, int giftIndex)
{
    Analytics::Send({"GiftGet", 1.0f, {{"giftName", giftName}, {"giftIndex", giftIndex}}});
}

void LogGiftSkip(const std::string& giftName, int giftIndex)
{
    Analytics::Send({"GiftSkip", 1.0f, {{"giftName", giftName}, {"giftIndex", giftIndex}}});
}

void LogLevelQuitEvent(const std::string& plateName) { Analytics::Send({"Level Quit", 1.0f, {{"PlateName", plateName}}}); }

void LogTotalPlatesCraftedEvent(int inc, float valToSum)
{
    // valToSum replaces the usual 1 as the event's value, and inc travels as a parameter: (1, 5.0)
    // sends value 5 with inc = 1.
    Analytics::Send({"TotalPlatesCrafted", valToSum, {{"inc", inc}}});
}

} // namespace voralind::AnalyticsEvents
