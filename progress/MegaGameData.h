// MegaGameData: the game data every scene reads, one per process. The player record and
// the bought items come from their files (InitMegaGameData loads them when a scene
// starts); every change of coins, diamonds, stars or finished orders rewrites
// "UserInfo.json" at once. The order being crafted, the customer index and the fixed
// values live in memory only and survive scene loads until the process ends.
//
// Coins and diamonds change only here: read the value, compute, write it back. There is
// no lower bound: callers check that the player can afford a price first.
#pragma once

#include "progress/CraftingPlateInfo.h"
#include "progress/FileUtils.h"
#include "progress/UserBoughtItems.h"
#include "progress/UserInfo.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace voralind {

class Texture2D;

class MegaGameData {
public:
    static constexpr std::string_view USER_INFO_FILE_NAME = "UserInfo.json";
    static constexpr std::string_view STORE_INFO_FILE_NAME = "boughtItemsInfo.json";
    static constexpr std::string_view USER_UPGRADE_INFO_FILE_NAME = "UserUpgradeInfo.json";

    // The player record
    // Null until a record is set (by the start-up loader).
    static const voralind::UserInfo* UserInfo();
    // Stores the record and saves it to "UserInfo.json".
    static void SetUserInfoAndSave(voralind::UserInfo info);
    // Stores the record without saving it (the start-up loader's use).
    static void SetUserInfo(voralind::UserInfo info);

    // Values of the player record; each write saves "UserInfo.json". With no record they
    // read 0, and a write is refused with an error line (saving a blank record would
    // overwrite the player's file before it was ever loaded).
    static int32_t Money();
    static void SetMoney(int32_t money);
    static int32_t Diamonds();
    static void SetDiamonds(int32_t diamonds);
    static int32_t OrderNumber(); // orders finished since the first launch
    static void SetOrderNumber(int32_t orderNumber);
    static float TotalStars();
    static void SetTotalStars(float stars);

    // Bought items: the list the start-up loader read and wrote; null before that.
    // NOTE: only for that first write. After start-up the scene's StoreSystem is the one
    // reader and writer of the list; this copy does not see later purchases.
    static const voralind::UserBoughtItems* UserBoughtItems();
    // Stores the list and saves it to "boughtItemsInfo.json".
    static void SetUserBoughtItems(voralind::UserBoughtItems items);

    // The order and the customer (memory only)
    // The order being crafted; null until the store scene sets up the first order.
    static const std::shared_ptr<CraftingPlateInfo>& PlateInfo();
    static void SetPlateInfo(std::shared_ptr<CraftingPlateInfo> plateInfo);
    // The customer being shown; -1 asks for a new one.
    static int32_t CurrentCharacterIndex();
    static void SetCurrentCharacterIndex(int32_t index);
    // Picture of the next ordered piece; null until one is made.
    static const std::shared_ptr<Texture2D>& PlateExample();
    static void SetPlateExample(std::shared_ptr<Texture2D> picture);

    // Fixed values: read by several stages, never changed by the game itself.
    static int32_t LevelIndex();
    static void SetLevelIndex(int32_t index);
    static float StarsToCurrentLevel();
    static void SetStarsToCurrentLevel(float stars);
    static bool IsMaxLevel();
    static void SetIsMaxLevel(bool isMax);
    static bool ShowHintInstantly();
    static void SetShowHintInstantly(bool show);
    static bool CurrentPlateReCraft();
    static void SetCurrentPlateReCraft(bool reCraft);

    // Files
    template <Json::Record T>
    static void SaveObject(const T& item, std::string_view fileName)
    {
        FileUtils::SaveObject(item, fileName);
    }

    // Back to the state of a new process: no records, no order, customer -1 (tests).
    static void Reset();

private:
    // The record to change, or null after logging that there is none.
    static voralind::UserInfo* RecordToChange();
    static void SaveUserInfo();

    static inline std::optional<voralind::UserInfo> _userInfo;
    static inline std::optional<voralind::UserBoughtItems> _userBoughtItems;
    static inline std::shared_ptr<CraftingPlateInfo> _plateInfo;
    static inline int32_t _currentCharacterIndex = -1;
    static inline std::shared_ptr<Texture2D> _plateExample;
    static inline int32_t _levelIndex = 0;
    static inline float _starsToCurrentLevel = 0.0f;
    static inline bool _isMaxLevel = false;
    static inline bool _showHintInstantly = false;
    static inline bool _currentPlateReCraft = false;
};

} // namespace voralind
