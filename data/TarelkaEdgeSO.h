// TarelkaEdgeSO: a rim as a store item, with its small and large pictures.
#pragma once

#include "data/EdgeTypeEnum.h"
#include "data/StoreItemSO.h"
#include "data/StoreItemsList.h"

namespace voralind {

class TarelkaEdgeSO : public StoreItemSO {
public:
    static constexpr std::string_view AssetFolder = "Rims";

    SpritePtr Sprite() const;    // small picture (null when the path names none)
    SpritePtr BigSprite() const; // large picture
    EdgeTypeEnum Type() const { return _type; }

    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"_name", &TarelkaEdgeSO::_name}, Json::Field{"_sprite", &TarelkaEdgeSO::_sprite},
                          Json::Field{"_bigSprite", &TarelkaEdgeSO::_bigSprite},
                          Json::Field{"_type", &TarelkaEdgeSO::_type}};
    }

private:
    std::string _sprite;    // picture resource paths
    std::string _bigSprite;
    EdgeTypeEnum _type = EdgeTypeEnum::NONE;
};

class TarelkaEdgesListSO : public StoreItemsList<TarelkaEdgeSO> {
public:
    static constexpr std::string_view AssetFolder = "RimLists";

    // A new list with every item's small picture, in catalogue order.
    std::vector<SpritePtr> GetSprites() const override;

    static constexpr auto Fields() { return std::tuple{Json::Field{"items", &TarelkaEdgesListSO::items}}; }
};

} // namespace voralind
