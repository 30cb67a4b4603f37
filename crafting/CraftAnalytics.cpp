/*
 * Wraps the analytics service so that the stages can report without handling its errors. Both
 * events first ask for the plate name, and an empty name ends the report before the service is
 * called.
 */
#include "crafting/CraftAnalytics.h"

#include "data/CraftingObjectSO.h"
#include "platform/Core.h"
#include "platform/Sdk.h"
#include "progress/MegaGameData.h"
#include "services/AnalyticsEvents.h"

namespace voralind::CraftAnalytics {

std::string CurrentPlateName()
{
    // A missing order and an order without a design give the same empty string, so callers need
    // only one test.
    const auto& order = MegaGameData::PlateInfo();
    return order && order->CraftingObjectSo ? order->CraftingObjectSo->Name() : std::string();
}

void LogCraftStarted()
{
    const std::string plate = CurrentPlateName();
    if (plate.empty()) {
        return; // a craft without an order goes unreported
    }
    try {
        AnalyticsEvents::LogCraftStartedEvent(plate);
    } catch (const AnalyticsError&) {
        // Nor does one without the service.
    }
}

void LogStageComplete(const std::string& stageName)
{
    const std::string plate = CurrentPlateName();
    // Unlike the craft's start, a stage end that can't be reported leaves a message, both here and
    // when the service fails.
    if (plate.empty()) {
        Log::Message("analytics", Concat("Could not report the end of the stage ", stageName,
                                         ": there is no current order to name the plate"));
        return;
    }
    try {
        AnalyticsEvents::LogStageCompleteEvent(stageName, plate);
    } catch (const AnalyticsError& e) {
        Log::Message("analytics", Concat("Could not report the end of the stage ", stageName, ": ", e.what()));
    }
}

} // namespace voralind::CraftAnalytics
