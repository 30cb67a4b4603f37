// An ordered list of data assets, read by count and index; authored as a list of names.
#pragma once

#include "data/DataAssets.h"

#include <string>
#include <vector>

namespace voralind {

template <typename T>
class ReorderableList {
public:
    ReorderableList() = default;
    explicit ReorderableList(std::vector<const T*> items) : _items(std::move(items)) {}
    int Count() const { return int(_items.size()); }
    const T* operator[](int index) const { return _items.at(size_t(index)); }
    const std::vector<const T*>& Items() const { return _items; }

private:
    std::vector<const T*> _items;
};

class CraftingObjectSO;
class CraftingObjectsList;
using CraftingObjectsReorderableList = ReorderableList<CraftingObjectSO>;
using CraftingObjectsListReorderableList = ReorderableList<CraftingObjectsList>;

} // namespace voralind
