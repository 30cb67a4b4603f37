/*
 * Keeps the owned plate designs in memory and unlocks further ones for coins. Awake loads the
 * list, GetPrice turns the number of owned designs into a place in the price list, and
 * PurchasePlate checks that price against CoinLedger, extends and saves the list, then charges the
 * ledger. The price is read before the design is added, since a longer list can give the next
 * price.
 */
#include "progress/PlatesPurchaseSystem.h"

#include "data/CraftingObjectSO.h"
#include "data/DataAssets.h"
#include "data/FloatListSO.h"
#include "progress/CoinLedger.h"
#include "progress/FileUtils.h"

#include <algorithm>

namespace voralind {

void PlatesPurchaseSystem::Awake()
{
    _instance = this;
    if (!_prices) {
        _prices = DataAssets::Get<FloatListSO>(PricesAsset);
    }
    _boughtPlates = LoadBoughtPlates(BOUGHT_PLATES_FILE_NAME);
}

void PlatesPurchaseSystem::OnDestroy()
{
    // A newer instance may have registered itself already; only the current one clears the
    // pointer.
    if (_instance == this) {
        _instance = nullptr;
    }
}

int32_t PlatesPurchaseSystem::GetPrice() const
{
    if (!_prices || _prices->Floats().empty()) {
        Log::Warning("plates", "There is no plate price list; designs cannot be unlocked");
        return 0;
    }
    const std::vector<float>& prices = _prices->Floats();
    // A file holding fewer than one plate must not read before the list.
    const int64_t last = int64_t(prices.size()) - 1;
    const int64_t wanted = int64_t(_boughtPlates.boughtPlates.size()) - 1;
    if (wanted < 0) {
        Log::Warning("plates", "No plate is owned; the first price applies");
    }
    // With five prices, 3 owned designs give index 2; 8 owned give 7, held at 4.
    const int64_t index = std::clamp<int64_t>(wanted, 0, last);
    return int32_t(prices[size_t(index)]);
}

bool PlatesPurchaseSystem::PurchasePlate(const CraftingObjectSO& craftingObject)
{
    // Without prices GetPrice returns 0, which an empty ledger would cover, so this must come
    // before the comparison.
    if (!_prices || _prices->Floats().empty()) {
        GetPrice(); // says why
        return false;
    }
    const int32_t amount = GetPrice();
    if (CoinLedger::Value() < float(amount) || _boughtPlates.HasPurchased(craftingObject.AssetName())) {
        return false;
    }
    _boughtPlates.AddBoughtPlate(BoughtPlate(craftingObject.AssetName()));
    SaveBoughtPlates(BOUGHT_PLATES_FILE_NAME, _boughtPlates);
    CoinLedger::Spend(float(amount));
    return true;
}

BoughtPlates PlatesPurchaseSystem::LoadBoughtPlates(std::string_view filename)
{
    return FileUtils::LoadObject(filename, &CreateEmptyBoughtPlates);
}

void PlatesPurchaseSystem::SaveBoughtPlates(std::string_view filename, const BoughtPlates& boughtPlates)
{
    FileUtils::SaveObject(boughtPlates, filename);
}

BoughtPlates PlatesPurchaseSystem::CreateEmptyBoughtPlates()
{
    BoughtPlates plates;
    for (const char* name : {"Plate_00", "Plate_01", "Plate_02"}) {
        plates.AddBoughtPlate(BoughtPlate(name));
    }
    return plates;
}

} // namespace voralind
