// StoreSystem: what the player owns of the store items (tool, stove and wheel skins,
// paint colours), kept in "boughtItemsInfo.json" in purchase order. One per scene
// (Instance()); the store and the workshop each hold one, and after start-up it is the
// one reader and writer of that file (MegaGameData's copy only serves the start-up
// write, so add InitMegaGameData to the scene first).
//
// Items are known by their asset name ("Tool_default"), never by their authored
// display name. Names given as owned by default (the default skins) count as owned
// without an entry in the file.
#pragma once

#include "platform/Core.h"
#include "progress/SkinType.h"
#include "progress/UserBoughtItems.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace voralind {

class StoreItemSO;

class StoreSystem : public Component {
public:
    static constexpr std::string_view STORE_INFO_FILE_NAME = "boughtItemsInfo.json";
    static StoreSystem* Instance() { return _instance; }

    // Queries
    // The item is in the bought list or is owned by default.
    bool HasPurchased(std::string_view name) const;
    const UserBoughtItems& BoughtItems() const { return _boughtItems; }

    // Purchases
    // Records the item as bought and takes price coins. Logs "Can't buy" and changes
    // nothing when the coins are below the price or the item is already owned. The list
    // is written before the coins are taken, so a kill between the two never loses the
    // item; listeners are told last. False when nothing was bought.
    bool PurchaseStoreItem(const StoreItemSO& storeItem, SkinType itemType, int32_t price);
    // The same for an asset known only by name.
    bool PurchaseStoreItem(std::string_view assetName, SkinType itemType, int32_t price);
    // Called after every successful purchase.
    void SubscribeToPurchase(std::function<void()> action) { _onPurchase.Add(std::move(action)); }

    // Authored
    // Names owned without being bought (the default skins).
    void SetOwnedByDefault(std::vector<std::string> names) { _ownedByDefault = std::move(names); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline StoreSystem* _instance = nullptr;

    UserBoughtItems _boughtItems;
    std::vector<std::string> _ownedByDefault;
    Event<> _onPurchase;
};

} // namespace voralind
