// UserBoughtItems: the record of "boughtItemsInfo.json", the owned store items in
// purchase order. Its constructor gives an empty list; the start-up loader's default
// holds the "Tool_default" knife (InitMegaGameData::CreateEmptyBoughtItems). After
// start-up StoreSystem is its one reader and writer.
#pragma once

#include "platform/Storage.h"
#include "progress/BoughtStoreItem.h"

#include <string_view>
#include <vector>

namespace voralind {

struct UserBoughtItems {
    std::vector<BoughtStoreItem> boughtStoreItems;

    const std::vector<BoughtStoreItem>& BoughtStoreItems() const { return boughtStoreItems; }
    // Some entry is named itemName (the asset's name, exact and case-sensitive).
    bool HasItem(std::string_view itemName) const
    {
        for (const BoughtStoreItem& item : boughtStoreItems) {
            if (item.name == itemName) {
                return true;
            }
        }
        return false;
    }
    // The entries of one kind, in purchase order.
    std::vector<BoughtStoreItem> GetItemsOfType(SkinType storeItemType) const
    {
        std::vector<BoughtStoreItem> items;
        for (const BoughtStoreItem& item : boughtStoreItems) {
            if (item.type == storeItemType) {
                items.push_back(item);
            }
        }
        return items;
    }

    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"boughtStoreItems", &UserBoughtItems::boughtStoreItems}};
    }
    friend bool operator==(const UserBoughtItems&, const UserBoughtItems&) = default;
};

} // namespace voralind
