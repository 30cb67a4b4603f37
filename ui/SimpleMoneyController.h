// SimpleMoneyController: a coin or diamond counter. SetMoney shows a value at once;
// CountMoney counts from one value to another over a time, showing the nearest whole
// number each frame and the target exactly on the last one.
#pragma once

#include "platform/Core.h"
#include "platform/UI.h"

#include <cstdint>

namespace voralind {

class SimpleMoneyController : public Component {
public:
    void SetMoney(int32_t money);
    // Counts from -> to over seconds (at once for seconds <= 0); replaces a count under way.
    void CountMoney(int32_t from, int32_t to, float seconds);
    int32_t Shown() const { return _shown; }

    void SetText(Text* text) { _text = text; }

private:
    Routine Count(int32_t from, int32_t to, float seconds);

    Ref<Text> _text;
    int32_t _shown = 0;
    RoutineHandle _counting;
};

} // namespace voralind
