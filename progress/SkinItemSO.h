// SkinItemSO: one skin (a store item): the look of the tool, the stove or the wheel, or a
// paint colour. Authored as assets/Data/Skins/<Name>.json; its identity is the asset
// name. The look is a material written inline:
//   "_skin": {"shader": "MaskedTool", "colors": {"RedMask_Color": {"r":..}}, "floats": {},
//             "textures": {"AlbedoMap": "Pictures/Skins/Tool_oak.png"}}
// Colour skins carry no material, only "_color".
#pragma once

#include "data/StoreItemSO.h"
#include "platform/Core.h"
#include "platform/Render.h"
#include "progress/SkinPurchaseType.h"
#include "progress/SkinType.h"

#include <map>
#include <string>
#include <tuple>

namespace voralind {

// A material as authored data: shader name and named properties; textures by resource path.
struct SkinMaterialInfo {
    std::string shader;
    std::map<std::string, Color> colors;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> textures;

    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"shader", &SkinMaterialInfo::shader},
                          Json::Field{"colors", &SkinMaterialInfo::colors},
                          Json::Field{"floats", &SkinMaterialInfo::floats},
                          Json::Field{"textures", &SkinMaterialInfo::textures}};
    }
    friend bool operator==(const SkinMaterialInfo&, const SkinMaterialInfo&) = default;
};

class SkinItemSO : public StoreItemSO {
public:
    static constexpr std::string_view AssetFolder = "Skins";

    // The look, made on first use and shared (SkinHandler copies from it); null for a
    // skin without a shader. A texture path that names no picture is left out with a warning.
    MaterialPtr Skin() const;
    SpritePtr PreviewSprite() const;
    SpritePtr FullViewSprite() const;
    SkinType Type() const { return _skinType; }
    SkinPurchaseType PurchaseType() const { return _purchaseType; }
    Color PaintColor() const { return _color; }
    const SkinMaterialInfo& SkinInfo() const { return _skin; }

    // Authoring (tools and tests).
    void SetType(SkinType type) { _skinType = type; }
    void SetPurchaseType(SkinPurchaseType type) { _purchaseType = type; }
    void SetPaintColor(Color color) { _color = color; }
    void SetItemName(std::string name) { _name = std::move(name); }
    void SetSkinInfo(SkinMaterialInfo info) { _skin = std::move(info); _skinLoaded.reset(); }

    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"_name", &SkinItemSO::_name},
                          Json::Field{"_skin", &SkinItemSO::_skin},
                          Json::Field{"_previewSprite", &SkinItemSO::_previewSprite},
                          Json::Field{"_fullViewSprite", &SkinItemSO::_fullViewSprite},
                          Json::Field{"_skinType", &SkinItemSO::_skinType},
                          Json::Field{"_purchaseType", &SkinItemSO::_purchaseType},
                          Json::Field{"_color", &SkinItemSO::_color}};
    }

private:
    SkinMaterialInfo _skin;
    std::string _previewSprite; // picture paths
    std::string _fullViewSprite;
    SkinType _skinType = SkinType::Instrument;
    SkinPurchaseType _purchaseType = SkinPurchaseType::Default;
    Color _color = Color::White();

    mutable MaterialPtr _skinLoaded;
    mutable SpritePtr _previewLoaded;
    mutable SpritePtr _fullViewLoaded;
};

} // namespace voralind
