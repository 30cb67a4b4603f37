/*
 * Joins the skin catalogue, the saved worn set and the store's bought list to answer which skins
 * are worn and which are owned. Awake fills the catalogue lists first, then passes the default
 * names to the store, loads the worn set and publishes the instance last. Worn and bought skins
 * are kept by asset name, so the queries match names against the authored skins. The store's Awake
 * has to run before this one, or the default names don't reach it.
 */
#include "progress/SkinSystem.h"

#include "progress/FileUtils.h"
#include "progress/SkinItemSO.h"
#include "progress/SkinsListSO.h"
#include "progress/StoreSystem.h"

#include <algorithm>

namespace voralind {

void SkinSystem::Awake()
{
    if (!_catalogue) {
        _catalogue = DataAssets::Get<SkinsListSO>(SkinsListSO::Catalogue);
    }
    if (_catalogue) {
        _skins = _catalogue->Skins();
        _defaultSkins = _catalogue->DefaultSkins();
    } else {
        Log::Warning("skins", "There is no skin catalogue; every model keeps its own look");
    }
    if (StoreSystem* store = StoreSystem::Instance()) {
        std::vector<std::string> names;
        for (const SkinItemSO* skin : _defaultSkins) {
            names.push_back(skin->AssetName());
        }
        store->SetOwnedByDefault(std::move(names));
    }
    // The fallback builds the worn set from _defaultSkins, so the catalogue has to be read before
    // this line.
    _equippedSkins = FileUtils::LoadObject(SKIN_INFO_FILE_NAME, [this] { return DefaultSkins(); });
    _instance = this;
}

void SkinSystem::OnDestroy()
{
    if (_instance == this) {
        _instance = nullptr;
    }
}

const SkinItemSO* SkinSystem::GetEquippedSkin(SkinType skinType) const
{
    const UserEquippedSkinInfo* worn = _equippedSkins.GetEquipped(skinType);
    if (!worn) {
        return nullptr;
    }
    // A saved name that has left the catalogue finds nothing here, and SkinHandler then keeps the
    // model's own look.
    for (const SkinItemSO* skin : _skins) {
        if (skin->AssetName() == worn->name) {
            return skin;
        }
    }
    return nullptr;
}

bool SkinSystem::IsEquipped(const SkinItemSO& skinItemSo) const
{
    const auto& worn = _equippedSkins.EquippedSkinInfos;
    return std::any_of(worn.begin(), worn.end(),
                       [&](const UserEquippedSkinInfo& info) { return info.name == skinItemSo.AssetName(); });
}

bool SkinSystem::IsOwned(const SkinItemSO& skinItemSo) const
{
    // Defaults are matched by address and bought skins by name, so a separate object carrying a
    // default skin's name isn't a default here.
    if (std::find(_defaultSkins.begin(), _defaultSkins.end(), &skinItemSo) != _defaultSkins.end()) {
        return true;
    }
    const StoreSystem* store = StoreSystem::Instance();
    return store && store->BoughtItems().HasItem(skinItemSo.AssetName());
}

std::vector<const SkinItemSO*> SkinSystem::GetUnlockedSkinsOfType(SkinType skinType) const
{
    const StoreSystem* store = StoreSystem::Instance();
    if (!store) {
        Log::Warning("skins", "No store system in the scene: only the default skins are owned");
    }
    const std::vector<BoughtStoreItem> bought = store ? store->BoughtItems().GetItemsOfType(skinType)
                                                      : std::vector<BoughtStoreItem>();
    std::vector<const SkinItemSO*> unlocked;
    // Walking the catalogue sets the order: with A, B, C listed and C bought before A, the result
    // is A, C. A skin both default and bought is added once.
    for (const SkinItemSO* skin : _skins) {
        if (skin->Type() != skinType) {
            continue;
        }
        const bool isDefault = std::find(_defaultSkins.begin(), _defaultSkins.end(), skin) != _defaultSkins.end();
        const bool isBought = std::any_of(bought.begin(), bought.end(),
                                          [&](const BoughtStoreItem& b) { return b.name == skin->AssetName(); });
        if (isDefault || isBought) {
            unlocked.push_back(skin);
        }
    }
    return unlocked;
}

UserEquippedSkins SkinSystem::DefaultSkins() const
{
    UserEquippedSkins skins;
    for (const SkinItemSO* skin : _defaultSkins) {
        if (skin->Type() != SkinType::Color) { // owned, never worn
            skins.EquippedSkinInfos.emplace_back(skin->AssetName(), skin->Type());
        }
    }
    return skins;
}

void SkinSystem::EquipSkin(const SkinItemSO& skinItemSo)
{
    if (!IsOwned(skinItemSo)) {
        Log::Warning("skins", Concat("Skin ", skinItemSo.AssetName(), " is not owned; it stays off"));
        return;
    }
    // The file is written on each accepted call, even when the skin was already worn.
    _equippedSkins.EquipSkin(UserEquippedSkinInfo(skinItemSo.AssetName(), skinItemSo.Type()));
    FileUtils::SaveObject(_equippedSkins, SKIN_INFO_FILE_NAME);
}

} // namespace voralind
