// CoinLedger: the coins plate unlocking spends, kept in the preference "money" (and
// shown by the scene's TimeProcessor when it has one). Every order's coin payout is
// credited here as well as to the player's coins, so designs unlock by playing.
#pragma once

#include <cstdint>

namespace voralind::CoinLedger {

// The ledger: the TimeProcessor's when the scene has one, else the preference.
float Value();
// Adds to the ledger (through the TimeProcessor when there is one, so its text and
// event follow) and saves the preference.
void Credit(float amount);
// Takes from the ledger; callers check Value() covers it first.
void Spend(float amount);

// Sets the ledger to value (an order's payout sets it absolutely, so doing it twice after a
// restart pays once).
void SetValue(float value);

} // namespace voralind::CoinLedger
