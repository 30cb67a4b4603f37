// GetMoreStars: a reward button; its authored control adds stars to the current order.
#pragma once

#include "platform/Core.h"

#include <cstdint>

namespace voralind {

// A reward button: its authored control adds stars to the current order.
class GetMoreStars : public Component {
public:
    // Adds 3 stars to the current order, at most up to 3.
    void GetMore();
    static bool RewardedAdShown() { return _rewardedAdShown; }

    static constexpr int32_t MaxStars = 3;

private:
    static inline bool _rewardedAdShown = false;
};

} // namespace voralind
