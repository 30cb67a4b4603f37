// IToolsPreview: shows the instruments of the painting screen and which one is in hand.
#pragma once

#include <vector>

namespace voralind {

class InstrumentItemSO;

class IToolsPreview {
public:
    virtual ~IToolsPreview() = default;
    virtual void SetTools(const std::vector<const InstrumentItemSO*>& items) = 0;
    virtual void SetCurrent(const InstrumentItemSO* item) = 0;
};

} // namespace voralind
