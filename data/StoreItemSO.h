// StoreItemSO: the base of everything the store sells; identified by its name.
#pragma once

#include "data/DataAssets.h"

#include <string>

namespace voralind {

class StoreItemSO : public DataAsset {
public:
    // The authored item name (hides DataAsset::Name; AssetName() is the file's).
    const std::string& Name() const { return _name; }

protected:
    std::string _name;
};

} // namespace voralind
