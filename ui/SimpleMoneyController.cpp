/*
 * Writes a number to an optional text, either at once or through a frame-by-frame routine whose
 * steps all go through SetMoney.
 */
#include "ui/SimpleMoneyController.h"

#include <algorithm>
#include <cmath>

namespace voralind {

void SimpleMoneyController::SetMoney(int32_t money)
{
    _shown = money;
    if (Text* text = _text.Get()) {
        text->SetText(std::to_string(money));
    }
}

void SimpleMoneyController::CountMoney(int32_t from, int32_t to, float seconds)
{
    // Stopped first, so an older count can't overwrite the new values.
    StopRoutine(_counting);
    if (!(seconds > 0.0f)) {
        SetMoney(to); // no time to count over (and no division by it)
        return;
    }
    SetMoney(from);
    _counting = StartRoutine(Count(from, to, seconds));
}

Routine SimpleMoneyController::Count(int32_t from, int32_t to, float seconds)
{
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        co_await NextFrame();
        elapsed += Time::DeltaTime();
        const float t = std::min(elapsed / seconds, 1.0f);
        // From 100 to 200 over 2 s, 0.5 s elapsed gives t = 0.25 and shows 125.
        SetMoney(int32_t(std::nearbyint(float(from) + float(to - from) * t)));
    }
    SetMoney(to);
}

} // namespace voralind
