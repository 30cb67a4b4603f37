// PlatesPurchaseSystem: the unlocked plate designs, "boughtPlates.json", and their
// price list. A new player owns Plate_00 to Plate_02 (not written until the first
// unlock); the next design costs the price-list entry of (owned − 1), the last entry
// once the list runs out. Unlocks spend the coin ledger (CoinLedger), which every
// order's payout credits. One per scene (Instance()).
#pragma once

#include "platform/Core.h"
#include "progress/BoughtPlates.h"

#include <cstdint>
#include <string_view>

namespace voralind {

class CraftingObjectSO;
class FloatListSO;

class PlatesPurchaseSystem : public Component {
public:
    static constexpr std::string_view BOUGHT_PLATES_FILE_NAME = "boughtPlates.json";
    static constexpr std::string_view PricesAsset = "PlatePrices"; // the committed FloatListSO
    static PlatesPurchaseSystem* Instance() { return _instance; }

    // The price of the next unlock, in ledger coins. An empty or missing price list
    // gives 0 with a warning (and then nothing can be unlocked, see PurchasePlate).
    int32_t GetPrice() const;
    // Unlocks the design: nothing when the ledger is below the price, the design is
    // owned or there is no price list. The list is written before the ledger is charged.
    // True when the design was unlocked.
    bool PurchasePlate(const CraftingObjectSO& craftingObject);
    const BoughtPlates& GetBoughtPlates() const { return _boughtPlates; }
    bool HasPurchased(std::string_view plateName) const { return _boughtPlates.HasPurchased(plateName); }

    // Files
    static BoughtPlates LoadBoughtPlates(std::string_view filename);
    static void SaveBoughtPlates(std::string_view filename, const BoughtPlates& boughtPlates);
    // Plate_00, Plate_01, Plate_02.
    static BoughtPlates CreateEmptyBoughtPlates();

    // Authored: the price list (null loads PricesAsset when created).
    void SetPrices(const FloatListSO* prices) { _prices = prices; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline PlatesPurchaseSystem* _instance = nullptr;

    const FloatListSO* _prices = nullptr;
    BoughtPlates _boughtPlates;
};

} // namespace voralind
