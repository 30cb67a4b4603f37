#include "services/GetMoreStars.h"

#include "progress/MegaGameData.h"

#include <algorithm>

namespace voralind {

void GetMoreStars::GetMore()
{
    _rewardedAdShown = true;
    if (const auto& order = MegaGameData::PlateInfo()) {
        // Three star slots everywhere the order is shown, and the 1..3 settle of the bake.
        order->Stars = std::min(order->Stars + 3, MaxStars);
    }
}

} // namespace voralind
