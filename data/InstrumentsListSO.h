// InstrumentsListSO: an authored list of instruments (the brushes or stamps of the
// painting screen, the knives of the store). Authored as
// assets/Data/InstrumentLists/<Name>.json: {"items": ["Brush_round", ...]}.
#pragma once

#include "data/InstrumentItemSO.h"
#include "data/StoreItemsList.h"

#include <vector>

namespace voralind {

class InstrumentsListSO : public StoreItemsList<InstrumentItemSO> {
public:
    static constexpr std::string_view AssetFolder = "InstrumentLists";

    // The ToolView of every item, in order (null entries where an item has none).
    std::vector<SpritePtr> GetSprites() const override;

    static constexpr auto Fields() { return std::tuple{Json::Field{"items", &InstrumentsListSO::items}}; }
};

} // namespace voralind
