// BlankInfo: the record of one crafted plate as its plate folder's "blankInfo.txt" holds
// it. The finish stage writes the same file with only the shape, the colour and the
// stars; keys a file lacks keep the defaults below, so such a plate reads as WAITING with
// no date and no name (the plate store fills the name in from the folder).
#pragma once

#include "platform/Core.h"
#include "platform/Storage.h"
#include "progress/CraftedPlateStatus.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace voralind {

struct BlankInfo {
    std::string plateName;                // the plate folder's name (the design's asset name)
    float remainingTime = 0.0f;           // seconds the plate waits, from creationDateTime, before it counts as sold
    float price = 0.0f;
    int32_t notificationIndex = 0;
    std::vector<float> blendShapesArray;  // the plate mesh's blend-shape weights, index 0 upwards
    Color mainColor{0.0f, 0.0f, 0.0f, 0.0f};
    std::string creationDateTime;         // local time, "YYYY-MM-DD HH:MM:SS" (see TimeProcessor)
    bool sold = false;
    CraftedPlateStatus craftedPlateStatus = CraftedPlateStatus::WAITING;

    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"plateName", &BlankInfo::plateName},
                          Json::Field{"remainingTime", &BlankInfo::remainingTime},
                          Json::Field{"price", &BlankInfo::price},
                          Json::Field{"notificationIndex", &BlankInfo::notificationIndex},
                          Json::Field{"blendShapesArray", &BlankInfo::blendShapesArray},
                          Json::Field{"mainColor", &BlankInfo::mainColor},
                          Json::Field{"creationDateTime", &BlankInfo::creationDateTime},
                          Json::Field{"sold", &BlankInfo::sold},
                          Json::Field{"craftedPlateStatus", &BlankInfo::craftedPlateStatus}};
    }
    friend bool operator==(const BlankInfo&, const BlankInfo&) = default;
};

} // namespace voralind
