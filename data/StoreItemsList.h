// StoreItemsList<T>: a catalogue of store items, authored as a list of asset names.
#pragma once

#include "data/DataAssets.h"
#include "platform/Render.h"

#include <optional>
#include <string>
#include <vector>

namespace voralind {

template <typename T>
class StoreItemsList : public DataAsset {
public:
    // The items in catalogue order (names that load nothing are left out).
    const std::vector<const T*>& Items() const
    {
        if (!_resolved) {
            _resolved = DataAssets::Resolve<T>(items);
        }
        return *_resolved;
    }
    const T* Item(int index) const { return Items().at(size_t(index)); }
    // One picture per item, in catalogue order.
    virtual std::vector<SpritePtr> GetSprites() const = 0;

protected:
    std::vector<std::string> items; // asset names
    mutable std::optional<std::vector<const T*>> _resolved;
};

} // namespace voralind
