// TimeProcessor: the store scene's keeper of the crafted plates and of the separate coin
// ledger that plate unlocking spends (not the player's coins, which MegaGameData keeps).
// One per scene (Instance()); a second one destroys its object.
//
// When created it reads every plate record of the plate store and marks the ones whose
// waiting time has run out as SOLD, saving them back; it reads the ledger from the
// preference "money". Every ledger change shows the new value, saves the preference and
// raises OnMoneyChanged.
#pragma once

#include "platform/Core.h"
#include "progress/BlankInfo.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voralind {

class SceneObject;
class Text;

class TimeProcessor : public Component {
public:
    static TimeProcessor* Instance() { return _instance; }

    static constexpr std::string_view moneyKey = "money";
    static constexpr std::string_view firstLaunchKey = "firstLaunch";

    // The coin ledger
    float TotalMoneyEarned() const { return totalMoneyEarned; }
    // Stores the value, shows it rounded (halves to even) with "$", saves "money", raises OnMoneyChanged.
    void SetTotalMoneyEarned(float value);
    void IncrementMoney(float increment) { SetTotalMoneyEarned(totalMoneyEarned + increment); }
    // Callers check the ledger holds the amount first.
    void DecreaseMoney(float amount) { SetTotalMoneyEarned(totalMoneyEarned - amount); }
    // Preference "money" = the ledger.
    void SaveMoney() const;
    // Raised after every ledger change.
    Event<>& OnMoneyChanged() { return _onMoneyChanged; }

    // Crafted plates: the records read at creation (the plate chooser reads and re-saves them).
    std::vector<BlankInfo>& CraftedBLankInfoList() { return craftedBLankInfoList; }
    // The preference "firstLaunch" read at start (0 until the app has quit once).
    int32_t FirstLaunch() const { return firstLaunch; }

    // Authored
    Text* TotalMoneyText() const { return totalMoneyText.Get(); }
    void SetTotalMoneyText(Text* text) { totalMoneyText = text; }
    SceneObject* ClayPlateToLoad() const { return _clayPlateToLoad.Get(); }
    void SetClayPlateToLoad(SceneObject* plate) { _clayPlateToLoad = plate; }

    // Dates of creationDateTime: local time as "YYYY-MM-DD HH:MM:SS" (a 'T' instead of the
    // space is read too). Parsing gives nothing for other text.
    static std::string FormatDateTime(std::chrono::system_clock::time_point time);
    static std::optional<std::chrono::system_clock::time_point> ParseDateTime(std::string_view text);
    // The clock the sold check reads; null puts the system clock back (tests).
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static void SetClock(Clock clock);

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;
    // A phone may end a game in the background without a quit: what the quit keeps is
    // kept when it goes there.
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    // Marks WAITING records whose time is up as SOLD and saves them.
    void MarkSoldPlates();
    void RefreshMoneyText();

    static inline TimeProcessor* _instance = nullptr;

    Ref<Text> totalMoneyText;
    Event<> _onMoneyChanged;
    Ref<SceneObject> _clayPlateToLoad;
    std::vector<BlankInfo> craftedBLankInfoList;
    float totalMoneyEarned = 0.0f;
    int32_t firstLaunch = 0;
};

} // namespace voralind
