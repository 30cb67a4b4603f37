/*
 * Translates placements to the names the advertising service knows them by, and back.
 */
#include "services/AdPlacement.h"

#include <array>

namespace voralind {
namespace {
// In the order of the enum's values, since the value is the index.
constexpr std::array<std::string_view, AdPlacementCount> Names = {"Undo", "DayComplete", "OrderComplete",
                                                                  "InteriorUpgrade", "NewItem"};
}

std::string_view AdPlacementName(AdPlacement placement)
{
    const auto index = size_t(placement);
    // A value out of range reads "Unknown", which AdPlacementFromName answers with nullopt.
    return index < Names.size() ? Names[index] : std::string_view("Unknown");
}

std::optional<AdPlacement> AdPlacementFromName(std::string_view name)
{
    for (size_t i = 0; i < Names.size(); ++i) {
        if (Names[i] == name) {
            return AdPlacement(int32_t(i));
        }
    }
    return std::nullopt;
}

} // namespace voralind
