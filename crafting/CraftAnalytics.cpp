#include "crafting/CraftAnalytics.h"

#include "data/CraftingObjectSO.h"
#include "platform/Core.h"
#include "platform/Sdk.h"
#include "progress/MegaGameData.h"
#include "services/AnalyticsEvents.h"

namespace voralind::CraftAnalytics {

std::string CurrentPlateName()
{
    const auto& order = MegaGameData::PlateInfo();
    if (!order || !order->CraftingObjectSo) {
        throw AnalyticsError("there is no current order to name the plate");
    }
    return order->CraftingObjectSo->Name();
}

void LogCraftStarted()
{
    try {
        AnalyticsEvents::LogCraftStartedEvent(CurrentPlateName());
    } catch (const AnalyticsError&) {
        // A craft without an order (or without the service) simply goes unreported.
    }
}

void LogStageComplete(const std::string& stageName)
{
    try {
        AnalyticsEvents::LogStageCompleteEvent(stageName, CurrentPlateName());
    } catch (const AnalyticsError& e) {
        Log::Message("analytics", Concat("Could not report the end of the stage ", stageName, ": ", e.what()));
    }
}

} // namespace voralind::CraftAnalytics
