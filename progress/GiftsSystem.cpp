/*
 * Keeps a saved meter that grows with finished orders, and an index that moves to the next gift
 * after the meter fills. PreviewOrder works out an order's change without storing it, and
 * CommitOrder then stores the end value. Awake has to load the list and the record before either
 * is used.
 */
#include "progress/GiftsSystem.h"

#include "progress/FileUtils.h"
#include "progress/StoreSystem.h"

namespace voralind {

float GiftsSystem::MultiplierFor(int32_t giftIndex)
{
    if (giftIndex <= 2) {
        return 0.3f;
    }
    if (giftIndex == 3) {
        return 0.25f;
    }
    return giftIndex == 4 ? 0.2f : 0.16f;
}

void GiftsSystem::Awake()
{
    _instance = this;
    if (!_gifts) {
        _gifts = DataAssets::Get<GiftsSo>(GiftsSo::List);
    }
    if (!_gifts || _gifts->SkinsList().empty()) {
        Log::Warning("gifts", "The gift list is empty: the gift meter never offers a gift");
    }
    _giftInfo = FileUtils::LoadObject(FILE_NAME, &DefaultGiftInfo);
    // A negative index would become a huge number in GetCurrentGift's cast to size_t.
    if (_giftInfo.GiftIndex < 0) {
        Log::Warning("gifts", Concat("Gift index ", _giftInfo.GiftIndex, " is below 0; starting from the first gift"));
        _giftInfo.GiftIndex = 0;
    }
}

void GiftsSystem::OnDestroy()
{
    if (_instance == this) {
        _instance = nullptr;
    }
}

const GiftSo* GiftsSystem::GetCurrentGift() const
{
    if (!_gifts || _gifts->SkinsList().empty()) {
        return nullptr;
    }
    const std::vector<GiftSo>& gifts = _gifts->SkinsList();
    const StoreSystem* store = StoreSystem::Instance();
    for (size_t step = 0; step < gifts.size(); ++step) {
        // Wraps round the list: with 5 gifts and index 7 the search visits 2, 3, 4, 0, 1 and stops
        // at the first gift not owned.
        const GiftSo& gift = gifts[(size_t(_giftInfo.GiftIndex) + step) % gifts.size()];
        if (!store || !store->HasPurchased(gift._skinItem)) {
            return &gift;
        }
    }
    return nullptr;
}

void GiftsSystem::AddProgress()
{
    _giftInfo.CurrentProgress += GetGiftMultiplierPerOrder();
    FileUtils::SaveObject(_giftInfo, FILE_NAME);
}

std::pair<float, float> GiftsSystem::PreviewOrder() const
{
    const bool emptied = IsFull(_giftInfo.CurrentProgress);
    const float before = emptied ? 0.0f : _giftInfo.CurrentProgress;
    // After a full meter at index 2 the pair is 0 and 0.25, using the step of index 3.
    return {before, before + MultiplierFor(_giftInfo.GiftIndex + (emptied ? 1 : 0))};
}

void GiftsSystem::CommitOrder(float progress)
{
    if (_giftInfo.CurrentProgress == progress) {
        return; // this order's meter is set already
    }
    // Fullness is tested on the old meter, before the new progress replaces it; otherwise the
    // index would not move on.
    if (IsFull(_giftInfo.CurrentProgress)) {
        _giftInfo.CurrentProgress = 0.0f;
        _giftInfo.GiftIndex += 1;
    }
    _giftInfo.CurrentProgress = progress;
    FileUtils::SaveObject(_giftInfo, FILE_NAME);
}

void GiftsSystem::UpdateGiftProgress()
{
    if (!IsFull(_giftInfo.CurrentProgress)) {
        return;
    }
    _giftInfo.CurrentProgress = 0.0f;
    _giftInfo.GiftIndex += 1;
    FileUtils::SaveObject(_giftInfo, FILE_NAME);
}

} // namespace voralind
