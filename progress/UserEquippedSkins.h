// UserEquippedSkins: the worn skins of "UserSkinInfo.json", at most one per kind once
// anything was equipped. Colours are owned, never worn, so equipping one changes nothing.
#pragma once

#include "platform/Storage.h"
#include "progress/SkinType.h"

#include <string>
#include <utility>
#include <vector>

namespace voralind {

struct UserEquippedSkinInfo {
    std::string name; // the skin asset's name
    SkinType skinType = SkinType::Instrument;

    UserEquippedSkinInfo() = default;
    UserEquippedSkinInfo(std::string skinName, SkinType type) : name(std::move(skinName)), skinType(type) {}

    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"name", &UserEquippedSkinInfo::name},
                          Json::Field{"skinType", &UserEquippedSkinInfo::skinType}};
    }
    friend bool operator==(const UserEquippedSkinInfo&, const UserEquippedSkinInfo&) = default;
};

struct UserEquippedSkins {
    std::vector<UserEquippedSkinInfo> EquippedSkinInfos;

    // The first entry of that kind, or null.
    const UserEquippedSkinInfo* GetEquipped(SkinType type) const
    {
        for (const UserEquippedSkinInfo& info : EquippedSkinInfos) {
            if (info.skinType == type) {
                return &info;
            }
        }
        return nullptr;
    }
    // Removes the first entry of that kind, if any.
    void RemoveSkin(SkinType skinType)
    {
        for (auto it = EquippedSkinInfos.begin(); it != EquippedSkinInfos.end(); ++it) {
            if (it->skinType == skinType) {
                EquippedSkinInfos.erase(it);
                return;
            }
        }
    }
    // Wears skinInfo in place of the kind's current skin (the new one goes last); a
    // colour changes nothing.
    void EquipSkin(UserEquippedSkinInfo skinInfo)
    {
        if (skinInfo.skinType == SkinType::Color) {
            return;
        }
        RemoveSkin(skinInfo.skinType);
        EquippedSkinInfos.push_back(std::move(skinInfo));
    }

    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"EquippedSkinInfos", &UserEquippedSkins::EquippedSkinInfos}};
    }
    friend bool operator==(const UserEquippedSkins&, const UserEquippedSkins&) = default;
};

} // namespace voralind
