/*
 * Resolves the day's design names on first use and keeps the result, even an empty one.
 */
#include "data/CraftingObjectsList.h"

namespace voralind {

const CraftingObjectsReorderableList& CraftingObjectsList::Items() const
{
    if (!_resolved) {
        _resolved.emplace(DataAssets::Resolve<CraftingObjectSO>(_itemsInOrder));
    }
    return *_resolved;
}

} // namespace voralind
