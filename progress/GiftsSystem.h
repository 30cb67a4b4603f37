// GiftsSystem: the gift meter, "CurrentGiftInfo.json". Every booked order fills it by a
// step that shrinks for later gifts (0.3 for the first three, 0.25, 0.2, then 0.16);
// once full the current gift is offered, and the next booked order empties it and moves
// on to the next gift. The gift list repeats after its last gift; gifts the player
// already owns are passed over. One per scene (Instance()).
#pragma once

#include "data/DataAssets.h"
#include "platform/Core.h"
#include "platform/Storage.h"
#include "progress/SkinItemSO.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace voralind {

struct CurrentGiftInfo {
    int32_t GiftIndex = 0;        // gifts offered so far
    float CurrentProgress = 0.0f; // the meter: 0 empty, IsFull from 1

    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"GiftIndex", &CurrentGiftInfo::GiftIndex},
                          Json::Field{"CurrentProgress", &CurrentGiftInfo::CurrentProgress}};
    }
    friend bool operator==(const CurrentGiftInfo&, const CurrentGiftInfo&) = default;
};

// One gift: the skin given (a Reward skin).
struct GiftSo {
    std::string _skinItem;            // the skin's asset name
    float _perPlateMultiplier = 0.0f; // authored; the meter's steps do not use it

    const SkinItemSO* SkinItem() const { return DataAssets::Get<SkinItemSO>(_skinItem); }

    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"_skinItem", &GiftSo::_skinItem},
                          Json::Field{"_perPlateMultiplier", &GiftSo::_perPlateMultiplier}};
    }
};

// The gift list, assets/Data/Gifts/<Name>.json, in the order they are given.
class GiftsSo : public DataAsset {
public:
    static constexpr std::string_view AssetFolder = "Gifts";
    static constexpr std::string_view List = "Gifts"; // the game's list

    const std::vector<GiftSo>& SkinsList() const { return _skins; }
    void SetSkinsList(std::vector<GiftSo> skins) { _skins = std::move(skins); }

    static constexpr auto Fields() { return std::tuple{Json::Field{"_skins", &GiftsSo::_skins}}; }

private:
    std::vector<GiftSo> _skins;
};

class GiftsSystem : public Component {
public:
    static constexpr std::string_view FILE_NAME = "CurrentGiftInfo.json";
    static GiftsSystem* Instance() { return _instance; }

    // The one test of a full meter, for the offer and for the reset alike.
    static bool IsFull(float progress) { return progress >= 1.0f - 1e-4f; }
    // The step for gift index giftIndex.
    static float MultiplierFor(int32_t giftIndex);

    // The meter
    float GetGiftMultiplierPerOrder() const { return MultiplierFor(_giftInfo.GiftIndex); }
    float GetCurrentProgress() const { return _giftInfo.CurrentProgress; }
    int32_t GiftIndex() const { return _giftInfo.GiftIndex; }
    // The gift on offer: the list's entry at GiftIndex (wrapping), or the next one after
    // it that the player does not own yet. Null when the list is empty or every gift is
    // owned: then nothing is offered.
    const GiftSo* GetCurrentGift() const;
    // The meter is full and there is a gift to offer.
    bool IsGiftReady() const { return IsFull(_giftInfo.CurrentProgress) && GetCurrentGift(); }

    // One booked order: UpdateGiftProgress, then AddProgress.
    void AddProgress();
    // Empties a full meter and moves on to the next gift; nothing otherwise.
    void UpdateGiftProgress();
    static CurrentGiftInfo DefaultGiftInfo() { return CurrentGiftInfo(); }
    // The order booking's view: the meter before and after one more order (a full meter
    // emptied first), changing nothing; and the meter set to that after-value, which
    // may be asked again for the same order after a restart and then changes nothing.
    std::pair<float, float> PreviewOrder() const;
    void CommitOrder(float progress);

    // Authored: the gift list (null loads GiftsSo::List when created).
    void SetGifts(const GiftsSo* gifts) { _gifts = gifts; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline GiftsSystem* _instance = nullptr;

    const GiftsSo* _gifts = nullptr;
    CurrentGiftInfo _giftInfo;
};

} // namespace voralind
