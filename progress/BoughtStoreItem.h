// BoughtStoreItem: one owned store item in "boughtItemsInfo.json", by asset name and kind.
#pragma once

#include "platform/Storage.h"
#include "progress/SkinType.h"

#include <string>
#include <utility>

namespace voralind {

struct BoughtStoreItem {
    std::string name; // the item asset's name, compared exactly
    SkinType type = SkinType::Instrument;

    BoughtStoreItem() = default;
    BoughtStoreItem(std::string itemName, SkinType itemType) : name(std::move(itemName)), type(itemType) {}

    const std::string& Name() const { return name; }
    SkinType Type() const { return type; }

    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"name", &BoughtStoreItem::name}, Json::Field{"type", &BoughtStoreItem::type}};
    }
    friend bool operator==(const BoughtStoreItem&, const BoughtStoreItem&) = default;
};

} // namespace voralind
