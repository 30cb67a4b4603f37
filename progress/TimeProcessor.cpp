/*
 * Keeps the running money total and settles plates whose waiting time ran out. Awake loads the
 * plate list, marks the plates whose time is up as sold, and only then claims the instance and
 * reads the saved total. SetTotalMoneyEarned stores a new total, refreshes the text, saves and
 * tells listeners; quitting or pausing saves once more. Dates are read and written as local time,
 * and the current moment comes from Now(), whose source SetClock can replace.
 */
#include "progress/TimeProcessor.h"

#include "platform/Core.h"
#include "platform/UI.h"
#include "progress/SaveSystem.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace voralind {
namespace {

TimeProcessor::Clock& CurrentClock()
{
    static TimeProcessor::Clock clock;
    return clock;
}

std::chrono::system_clock::time_point Now()
{
    // An empty clock means system time, so setting an empty one ends the replacement.
    const TimeProcessor::Clock& clock = CurrentClock();
    return clock ? clock() : std::chrono::system_clock::now();
}

// The ledger as shown: rounded to a whole number, halves to the even one (2.5 → 2, 3.5 → 4).
std::string MoneyText(float value)
{
    const double rounded = std::nearbyint(double(value)) + 0.0; // + 0.0: no "-0"
    // The largest float has 39 digits before the point, so 64 characters hold any finite value;
    // to_chars adds no terminator, hence the explicit end below.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 0);
    return std::string(buffer, result.ptr) + "$";
}

} // namespace

void TimeProcessor::SetClock(Clock clock) { CurrentClock() = std::move(clock); }

std::string TimeProcessor::FormatDateTime(std::chrono::system_clock::time_point time)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return buffer;
}

std::optional<std::chrono::system_clock::time_point> TimeProcessor::ParseDateTime(std::string_view text)
{
    const std::string copy(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char separator = 0;
    int consumed = 0;
    // %n isn't counted among the 7 conversions. It gives the length read, so trailing text fails:
    // a 20-character input ending in Z stops at 19.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &year, &month, &day, &separator, &hour, &minute,
                    &second, &consumed) != 7 ||
        size_t(consumed) != copy.size() || (separator != ' ' && separator != 'T')) {
        return std::nullopt;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) {
        return std::nullopt;
    }
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // -1 lets mktime work out whether summer time applies; a fixed 0 would shift summer times by
    // an hour.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == std::time_t(-1)) {
        return std::nullopt;
    }
    return std::chrono::system_clock::from_time_t(seconds);
}

void TimeProcessor::Awake()
{
    // Runs before the instance check, so a duplicate settles the stored plates too before it
    // destroys itself.
    craftedBLankInfoList = SaveSystem::LoadBlankInfoList();
    MarkSoldPlates();
    if (_instance && _instance != this) {
        voralind::Destroy(&GameObject());
        return;
    }
    _instance = this;
    // The ledger outlives the app: plates unlocked with it stay affordable after a restart.
    totalMoneyEarned = SaveSystem::LoadMFloatFromPrefs(moneyKey, 0.0f);
    RefreshMoneyText();
}

void TimeProcessor::Start()
{
    firstLaunch = SaveSystem::LoadIntFromPrefs(firstLaunchKey, 0);
    RefreshMoneyText(); // the scene wires the text after creation
}

void TimeProcessor::OnApplicationQuit()
{
    // Start reads this flag with default 0, so firstLaunch stays 0 through the first run.
    SaveSystem::SaveIntToPrefs(firstLaunchKey, 1);
    SaveMoney();
}

void TimeProcessor::OnApplicationPause(bool paused)
{
    // A mobile system may end a paused app without a quit call, so pausing saves too.
    if (paused) {
        OnApplicationQuit();
    }
}

void TimeProcessor::OnDestroy()
{
    if (_instance == this) {
        _instance = nullptr;
    }
}

void TimeProcessor::MarkSoldPlates()
{
    const auto now = Now();
    for (BlankInfo& record : craftedBLankInfoList) {
        if (record.craftedPlateStatus != CraftedPlateStatus::WAITING) {
            continue;
        }
        // No date counts as the earliest one: its time has long run out.
        bool timeIsUp = true;
        if (!record.creationDateTime.empty()) {
            if (const auto created = ParseDateTime(record.creationDateTime)) {
                // With remainingTime 60 and 45 seconds passed, 15 are left and the plate waits; at
                // 60 passed nothing is left and it is sold.
                const double elapsed = std::chrono::duration<double>(now - *created).count();
                timeIsUp = double(record.remainingTime) - elapsed <= 0.0;
            } else {
                Log::Warning("storage", Concat("Unreadable creation date \"", record.creationDateTime, "\" of plate ",
                                               record.plateName, "; counted as the earliest date"));
            }
        }
        if (timeIsUp) {
            record.craftedPlateStatus = CraftedPlateStatus::SOLD;
            SaveSystem::ResaveBlankInfo(record);
        }
    }
}

void TimeProcessor::SetTotalMoneyEarned(float value)
{
    totalMoneyEarned = value;
    RefreshMoneyText();
    SaveMoney();
    _onMoneyChanged.Invoke();
}

void TimeProcessor::SaveMoney() const { SaveSystem::SaveFloatToPrefs(moneyKey, totalMoneyEarned); }

void TimeProcessor::RefreshMoneyText()
{
    if (Text* text = totalMoneyText.Get()) {
        text->SetText(MoneyText(totalMoneyEarned));
    }
}

} // namespace voralind
