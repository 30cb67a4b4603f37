// The craft's analytics calls, with the failure rules of the workshop: the plate is
// named after the current order's design, and a failed call never stops the craft.
#pragma once

#include <string>

namespace voralind::CraftAnalytics {

// The current order's design name; empty when there is no order to name.
std::string CurrentPlateName();
// The craft-started event; a failure is ignored without a word.
void LogCraftStarted();
// A stage-complete event; a failure logs a message naming the stage.
void LogStageComplete(const std::string& stageName);

} // namespace voralind::CraftAnalytics
