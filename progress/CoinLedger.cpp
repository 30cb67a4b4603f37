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

void PayOrderCoins(int32_t coins)
{
    if (coins <= 0) {
        return;
    }
    MegaGameData::SetMoney(MegaGameData::Money() + coins);
    Credit(float(coins));
}

} // namespace voralind::CoinLedger
