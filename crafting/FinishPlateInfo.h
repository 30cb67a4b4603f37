// FinishPlateInfo: what the finish stage keeps of a finished plate besides its pictures,
// written as the plate's "blankInfo.txt": the blend-shape weights of the plate mesh (so
// the store scene can rebuild its form), the material's main colour and the unrounded
// stars of the craft.
#pragma once

#include "platform/Core.h"
#include "platform/Storage.h"

#include <vector>

namespace voralind {

struct FinishPlateInfo {
    std::vector<float> blendShapesArray; // every weight of the plate mesh, in index order (0..100)
    Color mainColor = Color::White();    // the plate material's "_MainColor"
    float stars = 0.0f;                  // the craft's stars after baking, not rounded

    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"blendShapesArray", &FinishPlateInfo::blendShapesArray},
                          Json::Field{"mainColor", &FinishPlateInfo::mainColor},
                          Json::Field{"stars", &FinishPlateInfo::stars}};
    }
    friend bool operator==(const FinishPlateInfo&, const FinishPlateInfo&) = default;
};

} // namespace voralind
