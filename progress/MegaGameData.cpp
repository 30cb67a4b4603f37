/*
 * Holds the player's values in static members and passes changes of the record on to disk. The
 * getters read the optional record and fall back to 0 without one. The setters for coins,
 * diamonds, finished orders and stars get the record from RecordToChange, change one value and
 * save the whole record. Bought items are saved by their own setter, and the remaining values
 * touch no file.
 */
#include "progress/MegaGameData.h"

#include "platform/Core.h"

namespace voralind {

// Points at the static record itself, so later changes show through it; copy the record to keep a
// snapshot, and do not hold the pointer across Reset.
const UserInfo* MegaGameData::UserInfo() { return _userInfo ? &*_userInfo : nullptr; }

// Within the class UserInfo names the getter, so the parameter's type needs the namespace in
// front.
void MegaGameData::SetUserInfoAndSave(voralind::UserInfo info)
{
    _userInfo = std::move(info);
    SaveUserInfo();
}

void MegaGameData::SetUserInfo(voralind::UserInfo info) { _userInfo = std::move(info); }

int32_t MegaGameData::Money() { return _userInfo ? _userInfo->Money() : 0; }

void MegaGameData::SetMoney(int32_t money)
{
    if (voralind::UserInfo* record = RecordToChange()) {
        record->SetMoney(money);
        SaveUserInfo();
    }
}

int32_t MegaGameData::Diamonds() { return _userInfo ? _userInfo->Diamonds() : 0; }

void MegaGameData::SetDiamonds(int32_t diamonds)
{
    if (voralind::UserInfo* record = RecordToChange()) {
        record->SetDiamonds(diamonds);
        SaveUserInfo();
    }
}

int32_t MegaGameData::OrderNumber() { return _userInfo ? _userInfo->CompletedOrders() : 0; }

// Like the setters beside it, this writes the file once per call. To change several values
// together, edit a copy and hand it to SetUserInfoAndSave, which saves once.
void MegaGameData::SetOrderNumber(int32_t orderNumber)
{
    if (voralind::UserInfo* record = RecordToChange()) {
        record->SetCompletedOrders(orderNumber);
        SaveUserInfo();
    }
}

float MegaGameData::TotalStars() { return _userInfo ? _userInfo->Stars() : 0.0f; }

void MegaGameData::SetTotalStars(float stars)
{
    if (voralind::UserInfo* record = RecordToChange()) {
        record->SetStars(stars);
        SaveUserInfo();
    }
}

const UserBoughtItems* MegaGameData::UserBoughtItems() { return _userBoughtItems ? &*_userBoughtItems : nullptr; }

void MegaGameData::SetUserBoughtItems(voralind::UserBoughtItems items)
{
    _userBoughtItems = std::move(items);
    // Saves the stored list, because items has just been moved from.
    SaveObject(*_userBoughtItems, STORE_INFO_FILE_NAME);
}

const std::shared_ptr<CraftingPlateInfo>& MegaGameData::PlateInfo() { return _plateInfo; }
void MegaGameData::SetPlateInfo(std::shared_ptr<CraftingPlateInfo> plateInfo) { _plateInfo = std::move(plateInfo); }
int32_t MegaGameData::CurrentCharacterIndex() { return _currentCharacterIndex; }
void MegaGameData::SetCurrentCharacterIndex(int32_t index) { _currentCharacterIndex = index; }
const std::shared_ptr<Texture2D>& MegaGameData::PlateExample() { return _plateExample; }
void MegaGameData::SetPlateExample(std::shared_ptr<Texture2D> picture) { _plateExample = std::move(picture); }

int32_t MegaGameData::LevelIndex() { return _levelIndex; }
void MegaGameData::SetLevelIndex(int32_t index) { _levelIndex = index; }
float MegaGameData::StarsToCurrentLevel() { return _starsToCurrentLevel; }
void MegaGameData::SetStarsToCurrentLevel(float stars) { _starsToCurrentLevel = stars; }
bool MegaGameData::IsMaxLevel() { return _isMaxLevel; }
void MegaGameData::SetIsMaxLevel(bool isMax) { _isMaxLevel = isMax; }
bool MegaGameData::ShowHintInstantly() { return _showHintInstantly; }
void MegaGameData::SetShowHintInstantly(bool show) { _showHintInstantly = show; }
bool MegaGameData::CurrentPlateReCraft() { return _currentPlateReCraft; }
void MegaGameData::SetCurrentPlateReCraft(bool reCraft) { _currentPlateReCraft = reCraft; }

// Clears memory only and leaves the files alone. The values must match the initialisers in the
// class.
void MegaGameData::Reset()
{
    _userInfo.reset();
    _userBoughtItems.reset();
    _plateInfo.reset();
    _currentCharacterIndex = -1;
    _plateExample.reset();
    _levelIndex = 0;
    _starsToCurrentLevel = 0.0f;
    _isMaxLevel = false;
    _showHintInstantly = false;
    _currentPlateReCraft = false;
}

UserInfo* MegaGameData::RecordToChange()
{
    if (!_userInfo) {
        Log::Error("progress", "No player record loaded; the change is not saved");
        return nullptr;
    }
    return &*_userInfo;
}

// Reads the record without a test: callers must have set it or received it from RecordToChange
// first.
void MegaGameData::SaveUserInfo() { SaveObject(*_userInfo, USER_INFO_FILE_NAME); }

} // namespace voralind
