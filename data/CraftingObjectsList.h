// CraftingObjectsList: the plate designs of one day, in the order they are ordered.
#pragma once

#include "data/CraftingObjectSO.h"
#include "data/ReorderableList.h"

#include <optional>

namespace voralind {

class CraftingObjectsList : public DataAsset {
public:
    static constexpr std::string_view AssetFolder = "Days";

    // The designs in order (names that load nothing are left out, with their error lines).
    const CraftingObjectsReorderableList& Items() const;
    // The design at index; the caller keeps the index in range.
    const CraftingObjectSO* Item(int index) const { return Items()[index]; }

    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"_itemsInOrder", &CraftingObjectsList::_itemsInOrder},
                          Json::Field{"items", &CraftingObjectsList::items}};
    }

private:
    std::vector<std::string> _itemsInOrder; // asset names
    std::vector<std::string> items;         // the authoring copy; the game does not read it
    mutable std::optional<CraftingObjectsReorderableList> _resolved;
};

} // namespace voralind
