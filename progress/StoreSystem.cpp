/*
 * Loads the bought list on Awake, answers ownership from it and the default names, and on a
 * purchase checks, records, saves, charges and notifies in that order.
 */
#include "progress/StoreSystem.h"

#include "data/StoreItemSO.h"
#include "progress/FileUtils.h"
#include "progress/MegaGameData.h"

#include <algorithm>

namespace voralind {

void StoreSystem::Awake()
{
    _instance = this;
    // No default here: the start-up loader writes the first list with the knife in it.
    _boughtItems = FileUtils::LoadObject(STORE_INFO_FILE_NAME, [] { return UserBoughtItems(); });
}

void StoreSystem::OnDestroy()
{
    // Awake overwrites the instance, so a newer system may already hold it; clearing it then would
    // cut that one off.
    if (_instance == this) {
        _instance = nullptr;
    }
}

bool StoreSystem::HasPurchased(std::string_view name) const
{
    return _boughtItems.HasItem(name) ||
           std::find(_ownedByDefault.begin(), _ownedByDefault.end(), name) != _ownedByDefault.end();
}

bool StoreSystem::PurchaseStoreItem(const StoreItemSO& storeItem, SkinType itemType, int32_t price)
{
    return PurchaseStoreItem(storeItem.AssetName(), itemType, price);
}

bool StoreSystem::PurchaseStoreItem(std::string_view assetName, SkinType itemType, int32_t price)
{
    // Coins equal to the price are enough: 100 coins at price 100 pass and leave 0.
    if (MegaGameData::Money() < price || HasPurchased(assetName)) {
        Log::Warning("store", "Can't buy");
        return false;
    }
    _boughtItems.boughtStoreItems.emplace_back(std::string(assetName), itemType);
    FileUtils::SaveObject(_boughtItems, STORE_INFO_FILE_NAME);
    // A free item leaves the coin balance unwritten.
    if (price != 0) {
        MegaGameData::SetMoney(MegaGameData::Money() - price);
    }
    _onPurchase.Invoke();
    return true;
}

} // namespace voralind
