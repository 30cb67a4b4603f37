// SkinsListSO: the skin catalogue, assets/Data/SkinLists/<Name>.json: every skin in the
// order the shop and the colour strip show them, and the default skins: the set a new
// player wears and the colours every player owns.
#pragma once

#include "data/DataAssets.h"
#include "progress/SkinItemSO.h"

#include <string>
#include <vector>

namespace voralind {

class SkinsListSO : public DataAsset {
public:
    static constexpr std::string_view AssetFolder = "SkinLists";
    static constexpr std::string_view Catalogue = "Skins"; // the game's catalogue

    // Names that load nothing are left out (their error lines say why).
    std::vector<const SkinItemSO*> Skins() const { return DataAssets::Resolve<SkinItemSO>(_skins); }
    std::vector<const SkinItemSO*> DefaultSkins() const { return DataAssets::Resolve<SkinItemSO>(_defaultSkins); }
    const std::vector<std::string>& SkinNames() const { return _skins; }
    const std::vector<std::string>& DefaultSkinNames() const { return _defaultSkins; }

    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"_skins", &SkinsListSO::_skins},
                          Json::Field{"_defaultSkins", &SkinsListSO::_defaultSkins}};
    }

private:
    std::vector<std::string> _skins;
    std::vector<std::string> _defaultSkins;
};

} // namespace voralind
