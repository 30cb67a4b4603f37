// ColorItemSO: a palette (a store item): its colours, which the patterns' ColorEnum
// values index, and its picture. Authored as assets/Data/Colors/<Name>.json:
// {"_name": "...", "colorsList": [{"r": 1, "g": 0, "b": 0, "a": 1}, ...], "tube": "Pictures/Tube.png"}.
#pragma once

#include "data/StoreItemSO.h"
#include "platform/Core.h"
#include "platform/Render.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace voralind {

class ColorItemSO : public StoreItemSO {
public:
    static constexpr std::string_view AssetFolder = "Colors";

    const std::vector<Color>& ColorsList() const { return colorsList; }
    // Colour number index, or nothing outside the list.
    std::optional<Color> ColorAt(int index) const
    {
        return index >= 0 && size_t(index) < colorsList.size() ? std::optional<Color>(colorsList[size_t(index)])
                                                                : std::nullopt;
    }
    // The picture (null when none is authored or the path names nothing).
    SpritePtr Tube() const;

    // Authoring (tools and tests).
    void SetColorsList(std::vector<Color> colors) { colorsList = std::move(colors); }

    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"_name", &ColorItemSO::_name}, Json::Field{"colorsList", &ColorItemSO::colorsList},
                          Json::Field{"tube", &ColorItemSO::tube}};
    }

private:
    std::vector<Color> colorsList;
    std::string tube; // picture path
    mutable SpritePtr _tubeLoaded;
    mutable bool _tubeDone = false;
};

} // namespace voralind
