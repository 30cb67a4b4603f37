// UserBoughtItems: the record of "boughtItemsInfo.json", the owned store items in
// purchase order. Its constructor gives an empty list; the start-up loader's default
// holds the "Tool_default" knife (InitMegaGameData::CreateEmptyBoughtItems).
#pragma once

#include "platform/Storage.h"
#include "progress/BoughtStoreItem.h"

#include <vector>

namespace voralind {

struct UserBoughtItems {
    std::vector<BoughtStoreItem> boughtStoreItems;

    const std::vector<BoughtStoreItem>& BoughtStoreItems() const { return boughtStoreItems; }

    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"boughtStoreItems", &UserBoughtItems::boughtStoreItems}};
    }
    friend bool operator==(const UserBoughtItems&, const UserBoughtItems&) = default;
};

} // namespace voralind
