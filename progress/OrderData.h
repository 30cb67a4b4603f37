// OrderData: the result of one finished order, written to "PlateInfo/" + piece + ".json"
// (the latest result per piece) and handed to the reward panels, which pay it out.
#pragma once

#include "platform/Storage.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace voralind {

struct OrderData {
    static constexpr std::string_view FOLDER = "PlateInfo";

    int32_t OrderNumber = 0;       // finished orders counted so far, this one included (1 for the first)
    int32_t MoneyForOrder = 0;     // coins earned (the plate's coins)
    int32_t DayNumber = 0;         // the day after the advance: the 1-based number of a day it completed
    bool DayWasCompleted = false;  // this order was its day's last
    float OrderStars = 0.0f;       // the order's stars
    int32_t DiamondsForOrder = 0;  // the completed day's diamonds; 0 when no day was completed
    float GiftPreviousProgress = 0.0f; // the gift meter before and after this order, 0..1
    float GiftCurrentProgress = 0.0f;

    // "PlateInfo/<piece>.json".
    static std::string FileName(std::string_view piece) { return std::string(FOLDER) + "/" + std::string(piece) + ".json"; }

    // The file's keys, in this order.
    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"OrderNumber", &OrderData::OrderNumber},
                          Json::Field{"MoneyForOrder", &OrderData::MoneyForOrder},
                          Json::Field{"DayNumber", &OrderData::DayNumber},
                          Json::Field{"DayWasCompleted", &OrderData::DayWasCompleted},
                          Json::Field{"OrderStars", &OrderData::OrderStars},
                          Json::Field{"DiamondsForOrder", &OrderData::DiamondsForOrder},
                          Json::Field{"GiftPreviousProgress", &OrderData::GiftPreviousProgress},
                          Json::Field{"GiftCurrentProgress", &OrderData::GiftCurrentProgress}};
    }
    friend bool operator==(const OrderData&, const OrderData&) = default;
};

} // namespace voralind
