/*
 * Routes coin changes through the scene's TimeProcessor when one exists, and otherwise straight to
 * the saved preference.
 */
#include "progress/CoinLedger.h"

#include "platform/Core.h"
#include "platform/UI.h"
#include "progress/MegaGameData.h"
#include "progress/SaveSystem.h"
#include "progress/TimeProcessor.h"

namespace voralind::CoinLedger {

float Value()
{
    if (TimeProcessor* keeper = TimeProcessor::Instance()) {
        return keeper->TotalMoneyEarned();
    }
    return SaveSystem::LoadMFloatFromPrefs(TimeProcessor::moneyKey, 0.0f);
}

void Credit(float amount)
{
    if (TimeProcessor* keeper = TimeProcessor::Instance()) {
        keeper->IncrementMoney(amount);
        return;
    }
    SaveSystem::SaveFloatToPrefs(TimeProcessor::moneyKey, Value() + amount);
}

void Spend(float amount) { Credit(-amount); }

void SetValue(float value)
{
    // Works by difference: with 120 held, setting 150 credits 30, and setting 150 again credits
    // nothing and saves nothing.
    const float change = value - Value();
    if (change != 0.0f) {
        Credit(change);
    }
}

} // namespace voralind::CoinLedger
