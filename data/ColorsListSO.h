// ColorsListSO: an authored list of palettes. Authored as
// assets/Data/ColorLists/<Name>.json: {"items": ["Palette_default", ...]}.
#pragma once

#include "data/ColorItemSO.h"
#include "data/StoreItemsList.h"

#include <vector>

namespace voralind {

class ColorsListSO : public StoreItemsList<ColorItemSO> {
public:
    static constexpr std::string_view AssetFolder = "ColorLists";

    // The Tube of every item, in order (null entries where an item has none).
    std::vector<SpritePtr> GetSprites() const override;

    static constexpr auto Fields() { return std::tuple{Json::Field{"items", &ColorsListSO::items}}; }
};

} // namespace voralind
