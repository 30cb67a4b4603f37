// FloatListSO: a plain list of numbers (the prices of plate designs).
#pragma once

#include "data/DataAssets.h"

#include <vector>

namespace voralind {

class FloatListSO : public DataAsset {
public:
    static constexpr std::string_view AssetFolder = "FloatLists";
    const std::vector<float>& Floats() const { return floats; }

    static constexpr auto Fields() { return std::tuple{Json::Field{"floats", &FloatListSO::floats}}; }

private:
    std::vector<float> floats;
};

} // namespace voralind
