/*
 * Keeps the player's level for each kind of interior and sells the next one for diamonds. Two
 * lists meet here by UpgradeType: the authored looks with their prices, and the player's stored
 * levels, where a level is an index into the kind's looks. Awake fills both and brings the levels
 * into range, and Start then shows the looks. A purchase raises the level, saves it, takes the
 * diamonds through MegaGameData and shows the looks again.
 */
#include "progress/InteriorSystem.h"

#include "progress/FileUtils.h"
#include "progress/MegaGameData.h"

#include <algorithm>

namespace voralind {

std::string_view UpgradeTypeName(UpgradeType type)
{
    switch (type) {
    case UpgradeType::Floor: return "Floor";
    case UpgradeType::Decor: return "Decor";
    case UpgradeType::Ceil: return "Ceil";
    }
    // Reached only by a value outside the three enumerators, which an int32_t enum can hold.
    return "Unknown";
}

UserUpgrade* UserUpgrades::Find(UpgradeType type)
{
    for (UserUpgrade& upgrade : userUpgrades) {
        if (upgrade.upgradeType == type) {
            return &upgrade;
        }
    }
    return nullptr;
}

// The cast only shares the search: the other Find changes nothing, and the result is const again
// for the caller.
const UserUpgrade* UserUpgrades::Find(UpgradeType type) const { return const_cast<UserUpgrades*>(this)->Find(type); }

// Applies no upper limit: InteriorSystem::AddUpgrade asks CanUpgrade first, and that keeps the
// level within the authored looks.
void UserUpgrades::AddUpgrade(UpgradeType upgradeType)
{
    if (UserUpgrade* upgrade = Find(upgradeType)) {
        upgrade->level += 1;
    }
}

std::vector<UpgradeLevelObjectsType> InteriorLevelsSO::UpgradeLevels() const
{
    std::vector<UpgradeLevelObjectsType> result;
    for (const InteriorKind& kind : _kinds) {
        UpgradeLevelObjectsType type;
        type._upgradeType = kind.type;
        for (const InteriorLevel& level : kind.levels) {
            // Pushed in authored order, so that a look's index stays its level.
            type._objects.push_back({{}, level.price});
        }
        result.push_back(std::move(type));
    }
    return result;
}

void InteriorSystem::Awake()
{
    _instance = this;
    // The flag decides, not the list: looks set before this point are kept even when they are
    // empty.
    if (!_hasUpgrades) {
        if (const auto* room = DataAssets::Get<InteriorLevelsSO>(InteriorLevelsSO::Shop)) {
            _allUpgrades = room->UpgradeLevels();
        }
    }
    _upgrades = LoadBoughtItems(USER_UPGRADE_INFO_FILE_NAME);
    // Has to follow both loads, since it compares the stored levels with the authored looks.
    ClampLevels();
}

void InteriorSystem::OnDestroy()
{
    // Another system may have taken the slot in its own Awake; that one must stay reachable.
    if (_instance == this) {
        _instance = nullptr;
    }
}

const UpgradeLevelObjectsType* InteriorSystem::Definition(UpgradeType type) const
{
    for (const UpgradeLevelObjectsType& kind : _allUpgrades) {
        if (kind._upgradeType == type) {
            return &kind;
        }
    }
    return nullptr;
}

// Corrects the levels in memory only; the file keeps its old values until the next upgrade is
// saved.
void InteriorSystem::ClampLevels()
{
    for (UserUpgrade& upgrade : _upgrades.userUpgrades) {
        const UpgradeLevelObjectsType* kind = Definition(upgrade.upgradeType);
        if (!kind || kind->_objects.empty()) {
            continue;
        }
        const int32_t top = int32_t(kind->_objects.size()) - 1;
        // With three looks top is 2, so a stored 5 becomes 2 and a stored -1 becomes 0.
        const int32_t clamped = std::clamp(upgrade.level, 0, top);
        if (clamped != upgrade.level) {
            Log::Warning("interior", Concat("Stored ", UpgradeTypeName(upgrade.upgradeType), " level ", upgrade.level,
                                            " is outside 0..", top, "; using ", clamped));
            upgrade.level = clamped;
        }
    }
    // A kind without an entry would read as level -1, and a purchase would take diamonds while
    // UserUpgrades::AddUpgrade found nothing to raise.
    for (UpgradeType type : {UpgradeType::Ceil, UpgradeType::Decor, UpgradeType::Floor}) {
        if (!_upgrades.Find(type)) {
            Log::Warning("interior", Concat("No stored ", UpgradeTypeName(type), " level; starting it at 0"));
            _upgrades.userUpgrades.push_back({type, 0});
        }
    }
}

int32_t InteriorSystem::GetUpgradeLevel(UpgradeType upgradeType) const
{
    const UserUpgrade* upgrade = _upgrades.Find(upgradeType);
    return upgrade ? upgrade->level : -1;
}

bool InteriorSystem::UpgradeIsMaxLevel(UpgradeType upgradeType) const
{
    const UpgradeLevelObjectsType* kind = Definition(upgradeType);
    if (!kind || kind->_objects.empty()) {
        return true;
    }
    return GetUpgradeLevel(upgradeType) >= int32_t(kind->_objects.size()) - 1;
}

int32_t InteriorSystem::GetUpgradePrice(UpgradeType upgradeType) const
{
    const UpgradeLevelObjectsType* kind = Definition(upgradeType);
    if (!kind || kind->_objects.empty() || UpgradeIsMaxLevel(upgradeType)) {
        return 0;
    }
    // The price belongs to the look being left: going from level 1 to level 2 costs
    // _objects[1]._price.
    const int32_t level = std::clamp(GetUpgradeLevel(upgradeType), 0, int32_t(kind->_objects.size()) - 1);
    return kind->_objects[size_t(level)]._price;
}

bool InteriorSystem::CanUpgrade(UpgradeType upgradeType) const
{
    // The level is tested as well because the price at the top is 0, which an empty purse would
    // cover.
    return !UpgradeIsMaxLevel(upgradeType) && MegaGameData::Diamonds() >= GetUpgradePrice(upgradeType);
}

std::string InteriorSystem::PriceLabel(UpgradeType upgradeType) const
{
    return UpgradeIsMaxLevel(upgradeType) ? std::string("MAX") : Concat(GetUpgradePrice(upgradeType));
}

bool InteriorSystem::AddUpgrade(UpgradeType upgradeType)
{
    if (!CanUpgrade(upgradeType)) {
        Log::Warning("interior", Concat("Cannot upgrade ", UpgradeTypeName(upgradeType), " now"));
        return false;
    }
    // Read before the level rises; afterwards it would be the price of the following step, or 0 at
    // the top.
    const int32_t price = GetUpgradePrice(upgradeType);
    _upgrades.AddUpgrade(upgradeType);
    // If the game stops between this save and the next line, the player has the new look and keeps
    // the diamonds, rather than paying for nothing.
    SaveUpgrades(_upgrades, USER_UPGRADE_INFO_FILE_NAME);
    MegaGameData::SetDiamonds(MegaGameData::Diamonds() - price);
    PlayEffect();
    UpdateUpgrades();
    return true;
}

void InteriorSystem::PlayEffect()
{
    if (!_effectTemplate) {
        return;
    }
    const SceneObject* at = _effectPosition.Get();
    const Vector3 position = at ? at->GetTransform().Position() : Vector3(0.0f);
    const Quaternion rotation = at ? at->GetTransform().Rotation() : Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    SceneObject* effect = _effectTemplate->Instantiate(position, rotation);
    const Ref<SceneObject> handle(effect);
    // The handle is a parameter, not a capture: parameters are copied into the coroutine's frame,
    // while captures would end with this temporary lambda. The effect may be gone before the wait
    // is over, so the handle is asked again.
    StartRoutine([](Ref<SceneObject> target) -> Routine {
        co_await WaitSeconds(EffectSeconds);
        if (SceneObject* object = target.Get()) {
            voralind::Destroy(object);
        }
    }(handle));
}

void InteriorSystem::UpdateUpgrades()
{
    for (const UserUpgrade& upgrade : _upgrades.userUpgrades) {
        const UpgradeLevelObjectsType* kind = Definition(upgrade.upgradeType);
        if (!kind || kind->_objects.empty()) {
            continue;
        }
        // All looks are hidden before the current one is shown, so an object shared by several
        // looks of the kind ends up visible.
        for (const UpgradeLevelObjects& level : kind->_objects) {
            for (const Ref<SceneObject>& object : level._levelObjects) {
                if (SceneObject* o = object.Get()) {
                    o->SetActive(false);
                }
            }
        }
        // Clamped again because looks set after Awake have not been through ClampLevels.
        const int32_t shown = std::clamp(upgrade.level, 0, int32_t(kind->_objects.size()) - 1);
        for (const Ref<SceneObject>& object : kind->_objects[size_t(shown)]._levelObjects) {
            if (SceneObject* o = object.Get()) {
                o->SetActive(true);
            }
        }
    }
}

UserUpgrades InteriorSystem::LoadBoughtItems(std::string_view fileName) const
{
    return FileUtils::LoadObject(fileName, &CreateEmptyBoughtItems);
}

void InteriorSystem::SaveUpgrades(const UserUpgrades& boughtItems, std::string_view fileName)
{
    FileUtils::SaveObject(boughtItems, fileName);
}

UserUpgrades InteriorSystem::CreateEmptyBoughtItems()
{
    UserUpgrades upgrades;
    upgrades.userUpgrades = {{UpgradeType::Ceil, 0}, {UpgradeType::Decor, 0}, {UpgradeType::Floor, 0}};
    return upgrades;
}

} // namespace voralind
