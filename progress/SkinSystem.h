// SkinSystem: the worn skins ("UserSkinInfo.json") and the owned ones. A new player
// wears the default set, which is not written until the first equip; the default skins
// count as owned. Owned skins come from the scene's StoreSystem, so a scene with a skin
// system holds a store system too (the workshop as well as the store). One per scene
// (Instance()).
#pragma once

#include "platform/Core.h"
#include "progress/SkinType.h"
#include "progress/UserEquippedSkins.h"

#include <string_view>
#include <vector>

namespace voralind {

class SkinItemSO;
class SkinsListSO;

class SkinSystem : public Component {
public:
    static constexpr std::string_view SKIN_INFO_FILE_NAME = "UserSkinInfo.json";
    static SkinSystem* Instance() { return _instance; }

    // Queries
    // The authored skin worn for that kind; null when none is worn or no skin has its name.
    const SkinItemSO* GetEquippedSkin(SkinType skinType) const;
    bool IsEquipped(const SkinItemSO& skinItemSo) const;
    // The skin is bought or default.
    bool IsOwned(const SkinItemSO& skinItemSo) const;
    // The owned skins of a kind in the catalogue's order (not purchase order).
    std::vector<const SkinItemSO*> GetUnlockedSkinsOfType(SkinType skinType) const;
    const UserEquippedSkins& EquippedSkins() const { return _equippedSkins; }
    // One entry per default skin that is worn, in order (default colours are only owned).
    UserEquippedSkins DefaultSkins() const;

    // Wears the skin (a colour changes nothing) and writes the file. A skin the player
    // does not own is refused with a warning.
    void EquipSkin(const SkinItemSO& skinItemSo);

    // Authored: the catalogue (null loads SkinsListSO::Catalogue when created). Its
    // default skins are handed to the scene's store system as owned.
    void SetCatalogue(const SkinsListSO* catalogue) { _catalogue = catalogue; }
    const std::vector<const SkinItemSO*>& Skins() const { return _skins; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline SkinSystem* _instance = nullptr;

    const SkinsListSO* _catalogue = nullptr;
    std::vector<const SkinItemSO*> _skins;
    std::vector<const SkinItemSO*> _defaultSkins;
    UserEquippedSkins _equippedSkins;
};

} // namespace voralind
