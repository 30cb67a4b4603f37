// InteriorSystem: the shop's floor, decor and ceiling levels, "UserUpgradeInfo.json".
// Each kind has an authored run of looks, level 0 first, with the diamonds each costs to
// leave; the player buys the next look of a kind. A new player is at level 0 of every
// kind (not written until the first upgrade). Stored levels outside the authored range
// are clamped on load, with a warning, and a kind missing from the file starts at 0.
// One per scene (Instance()); the store scene places the looks' objects.
#pragma once

#include "data/DataAssets.h"
#include "platform/Core.h"
#include "platform/Storage.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace voralind {

enum class UpgradeType : int32_t { Floor = 0, Decor = 1, Ceil = 2 };

// "Floor", "Decor", "Ceil": the kind's name in analytics.
std::string_view UpgradeTypeName(UpgradeType type);

// One look of one kind: the scene objects that make it and the diamonds to go on from it.
struct UpgradeLevelObjects {
    std::vector<Ref<SceneObject>> _levelObjects;
    int32_t _price = 0;

    const std::vector<Ref<SceneObject>>& LevelObjects() const { return _levelObjects; }
    int32_t Price() const { return _price; }
};

// One kind's looks, level 0 first; with n levels n − 1 is the highest.
struct UpgradeLevelObjectsType {
    UpgradeType _upgradeType = UpgradeType::Floor;
    std::vector<UpgradeLevelObjects> _objects;

    UpgradeType Type() const { return _upgradeType; }
    const std::vector<UpgradeLevelObjects>& Objects() const { return _objects; }
};

struct UserUpgrade {
    UpgradeType upgradeType = UpgradeType::Floor; // saved as "UpgradeType"
    int32_t level = 0;                            // saved as "Level", 0-based

    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"UpgradeType", &UserUpgrade::upgradeType}, Json::Field{"Level", &UserUpgrade::level}};
    }
    friend bool operator==(const UserUpgrade&, const UserUpgrade&) = default;
};

struct UserUpgrades {
    std::vector<UserUpgrade> userUpgrades;

    const std::vector<UserUpgrade>& UpgradeTypesInfo() const { return userUpgrades; }
    // The first entry of that kind, or null.
    UserUpgrade* Find(UpgradeType type);
    const UserUpgrade* Find(UpgradeType type) const;
    // One level more for the first entry of that kind; nothing when there is none.
    void AddUpgrade(UpgradeType upgradeType);

    static constexpr auto Fields() { return std::tuple{Json::Field{"userUpgrades", &UserUpgrades::userUpgrades}}; }
    friend bool operator==(const UserUpgrades&, const UserUpgrades&) = default;
};

// The interior's authored levels, assets/Data/Interior/<Name>.json: per kind the looks
// with their price and what the store scene builds for them (a name and its pictures).
struct InteriorLevel {
    std::string name;                  // "Planks", "Tiles" ...
    int32_t price = 0;                 // diamonds to go on to the next level (0 at the top)
    std::vector<std::string> pictures; // resource paths of the look's textures
    std::vector<std::string> props;    // what stands in the room at this look ("Shelf", "Vase" ...)

    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"name", &InteriorLevel::name}, Json::Field{"price", &InteriorLevel::price},
                          Json::Field{"pictures", &InteriorLevel::pictures},
                          Json::Field{"props", &InteriorLevel::props}};
    }
};
struct InteriorKind {
    UpgradeType type = UpgradeType::Floor;
    std::vector<InteriorLevel> levels;

    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"type", &InteriorKind::type}, Json::Field{"levels", &InteriorKind::levels}};
    }
};
class InteriorLevelsSO : public DataAsset {
public:
    static constexpr std::string_view AssetFolder = "Interior";
    static constexpr std::string_view Shop = "ShopRoom"; // the store's room

    const std::vector<InteriorKind>& Kinds() const { return _kinds; }
    // The kind's levels with their prices and no objects yet, for the scene to fill in.
    std::vector<UpgradeLevelObjectsType> UpgradeLevels() const;

    static constexpr auto Fields() { return std::tuple{Json::Field{"_kinds", &InteriorLevelsSO::_kinds}}; }

private:
    std::vector<InteriorKind> _kinds;
};

class InteriorSystem : public Component {
public:
    static constexpr std::string_view USER_UPGRADE_INFO_FILE_NAME = "UserUpgradeInfo.json";
    static constexpr float EffectSeconds = 2.0f; // the upgrade effect lives this long
    static InteriorSystem* Instance() { return _instance; }

    // Queries (the kind's definition and the player's entry are the first of that type)
    // The player's level; −1 when the kind has no entry.
    int32_t GetUpgradeLevel(UpgradeType upgradeType) const;
    // At the highest authored level (a kind without levels counts as at its highest).
    bool UpgradeIsMaxLevel(UpgradeType upgradeType) const;
    // Below the highest level and the diamonds cover the price.
    bool CanUpgrade(UpgradeType upgradeType) const;
    // Diamonds for the next level; 0 at the top or without levels.
    int32_t GetUpgradePrice(UpgradeType upgradeType) const;
    // What a price or status label shows: the price, or "MAX" at the highest level.
    std::string PriceLabel(UpgradeType upgradeType) const;
    const UserUpgrades& Upgrades() const { return _upgrades; }

    // Buys the next level when CanUpgrade (false and nothing otherwise): the file is
    // written before the diamonds are taken, then the effect plays and the looks change.
    bool AddUpgrade(UpgradeType upgradeType);
    // Shows the current look of every kind (entries in file order; a later duplicate wins).
    void UpdateUpgrades();

    // Files
    UserUpgrades LoadBoughtItems(std::string_view fileName) const;
    static void SaveUpgrades(const UserUpgrades& boughtItems, std::string_view fileName);
    // Ceil, Decor, Floor at level 0.
    static UserUpgrades CreateEmptyBoughtItems();

    // Authored
    // The kinds' looks; without any set, the ShopRoom levels' prices (with no objects).
    void SetAllUpgrades(std::vector<UpgradeLevelObjectsType> upgrades) { _allUpgrades = std::move(upgrades); _hasUpgrades = true; }
    const std::vector<UpgradeLevelObjectsType>& AllUpgrades() const { return _allUpgrades; }
    void SetEffect(TemplatePtr effectTemplate, SceneObject* effectPosition)
    {
        _effectTemplate = std::move(effectTemplate);
        _effectPosition = effectPosition;
    }

protected:
    void Awake() override;
    void Start() override { UpdateUpgrades(); }
    void OnDestroy() override;

private:
    const UpgradeLevelObjectsType* Definition(UpgradeType type) const;
    // Keeps stored levels inside the authored range and gives every kind an entry.
    void ClampLevels();
    void PlayEffect();

    static inline InteriorSystem* _instance = nullptr;

    std::vector<UpgradeLevelObjectsType> _allUpgrades;
    bool _hasUpgrades = false;
    TemplatePtr _effectTemplate;
    Ref<SceneObject> _effectPosition;
    UserUpgrades _upgrades;
};

} // namespace voralind
