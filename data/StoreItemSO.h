// StoreItemSO: the base of every asset the store sells (instruments, palettes, skins).
// Its identity is the asset's name (Name()); ItemName() is the authored display name.
#pragma once

#include "data/DataAssets.h"

#include <string>

namespace voralind {

class StoreItemSO : public DataAsset {
public:
    // The authored "_name" (not the identity: that is the asset name).
    const std::string& ItemName() const { return _name; }
    void SetItemName(std::string name) { _name = std::move(name); }

protected:
    StoreItemSO() = default;

    std::string _name;
};

} // namespace voralind
