// SkinShopSO: the skin shop's tabs, assets/Data/SkinShop/<Name>.json: per tab its kind,
// the coins one random opening costs and its skins in shop order.
#pragma once

#include "data/DataAssets.h"
#include "progress/SkinItemSO.h"
#include "progress/SkinType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace voralind {

struct SkinShopTab {
    SkinType _tabType = SkinType::Instrument;
    int32_t _buyPrice = 0;
    std::vector<std::string> _skinItems; // skin asset names

    SkinType Type() const { return _tabType; }
    int32_t BuyPrice() const { return _buyPrice; }
    std::vector<const SkinItemSO*> SkinItems() const { return DataAssets::Resolve<SkinItemSO>(_skinItems); }

    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"_tabType", &SkinShopTab::_tabType}, Json::Field{"_buyPrice", &SkinShopTab::_buyPrice},
                          Json::Field{"_skinItems", &SkinShopTab::_skinItems}};
    }
};

class SkinShopSO : public DataAsset {
public:
    static constexpr std::string_view AssetFolder = "SkinShop";
    static constexpr std::string_view Shop = "Tabs"; // the game's shop

    const std::vector<SkinShopTab>& Tabs() const { return _tabs; }
    // The first tab of that kind, or null.
    const SkinShopTab* Tab(SkinType type) const
    {
        for (const SkinShopTab& tab : _tabs) {
            if (tab._tabType == type) {
                return &tab;
            }
        }
        return nullptr;
    }

    static constexpr auto Fields() { return std::tuple{Json::Field{"_tabs", &SkinShopSO::_tabs}}; }

private:
    std::vector<SkinShopTab> _tabs;
};

} // namespace voralind
