// StoreItemsList<T>: an authored list of store items of one kind, in authored order,
// named by their asset names ("items") and resolved on first use. Derived list assets
// declare their folder and Fields() with StoreItemsList<T>::ItemsField().
#pragma once

#include "data/DataAssets.h"

#include <optional>
#include <string>
#include <vector>

namespace voralind {

template <typename T>
class StoreItemsList : public DataAsset {
public:
    // The items in order (names that load nothing are left out, with their error lines).
    const std::vector<const T*>& Items() const
    {
        if (!_resolved) {
            _resolved = DataAssets::Resolve<T>(items);
        }
        return *_resolved;
    }
    // Item at index; null outside the list.
    const T* Item(int index) const
    {
        const auto& list = Items();
        return index >= 0 && size_t(index) < list.size() ? list[size_t(index)] : nullptr;
    }
    int Count() const { return int(Items().size()); }

    // Authoring (tools and tests): the asset names of the items.
    void SetItemNames(std::vector<std::string> names)
    {
        items = std::move(names);
        _resolved.reset();
    }

protected:
    std::vector<std::string> items;
    mutable std::optional<std::vector<const T*>> _resolved;
};

} // namespace voralind
