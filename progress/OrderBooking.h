// OrderBooking: books a finished order and pays it out so that a process killed at any
// instant counts the order exactly once and pays its coins and diamonds exactly once.
//
// One journal, "orderBooking.json", is the truth while a booking is under way:
//   1. Return: the workshop hands the order in (piece, stars, coins): nothing counted yet.
//   2. Book: every value the booking leads to is computed first (the order count, the new
//      place in the day list, the gift meter, the OrderData with the day's diamonds, the
//      coins and diamonds before any payout) and the journal is replaced with them: the
//      commit point. Then the player record, "dayInfo.json", the gift meter and the
//      piece's record are set to them (absolute values, so doing it twice does no harm).
//   3. PayCoins / PayDiamonds: the journal records the multiplier, then the player record
//      (and, for coins, the plate-unlock ledger) gets before + multiplier × amount. A
//      second call pays nothing.
//   4. When everything is paid the journal is deleted.
// Resume, at the next store start, finishes whatever a killed process left: a handed-in
// order is booked as usual; a booked one is set again and what was not paid is paid ×1.
//
// Main thread only; every file operation completes within the call.
#pragma once

#include "platform/Storage.h"
#include "progress/CraftingPlateInfo.h"
#include "progress/DayInfo.h"
#include "progress/OrderData.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace voralind {

class ProgressLevelListSO;

// The gift meter as the booking sees it; the gift system plugs into it. Until it does,
// the meter stays at 0 and the booking says so once.
struct GiftMeterHook {
    // The meter before and after one more order (an earlier full meter emptied first),
    // leaving the meter unchanged.
    std::function<std::pair<float, float>()> preview;
    // Leaves the meter at progress (the value after the order). May be called again for
    // the same order after a restart, so it sets rather than adds.
    std::function<void(float progress)> commit;
};

struct OrderBooking {
    static constexpr std::string_view FILE_NAME = "orderBooking.json";

    // The order handed in
    std::string piece;             // the design's asset name
    int32_t stars = 3;
    int32_t money = 0;             // the plate's coins
    bool finished = false;         // the finish stage ended it (not a workshop left early)
    // The booking, once booked is true
    bool booked = false;
    DayInfo finishedPlace;         // where the order stood in the day list
    DayInfo place;                 // the place after it
    OrderData order;               // with the day's diamonds
    int32_t moneyBefore = 0;       // the player's coins and diamonds before any payout
    int32_t diamondsBefore = 0;
    float ledgerBefore = 0.0f;     // the plate-unlock ledger before the coins (it grows with them)
    int32_t coinsMultiplier = 0;   // 0 until the coins are paid, then 1 or 3
    int32_t diamondsMultiplier = 0;

    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"piece", &OrderBooking::piece},
                          Json::Field{"stars", &OrderBooking::stars},
                          Json::Field{"money", &OrderBooking::money},
                          Json::Field{"finished", &OrderBooking::finished},
                          Json::Field{"booked", &OrderBooking::booked},
                          Json::Field{"finishedPlace", &OrderBooking::finishedPlace},
                          Json::Field{"place", &OrderBooking::place},
                          Json::Field{"order", &OrderBooking::order},
                          Json::Field{"moneyBefore", &OrderBooking::moneyBefore},
                          Json::Field{"diamondsBefore", &OrderBooking::diamondsBefore},
                          Json::Field{"ledgerBefore", &OrderBooking::ledgerBefore},
                          Json::Field{"coinsMultiplier", &OrderBooking::coinsMultiplier},
                          Json::Field{"diamondsMultiplier", &OrderBooking::diamondsMultiplier}};
    }

    friend bool operator==(const OrderBooking&, const OrderBooking&) = default;

    bool IsPaid() const { return coinsMultiplier > 0 && (!order.DayWasCompleted || diamondsMultiplier > 0); }

    // The journal
    // The journal on disk; nothing when there is none (or it is unreadable, with an error line).
    static std::optional<OrderBooking> Load();
    // Hands the order in: the journal of an order not booked yet. A journal of an
    // earlier order still open is finished first. An order without a design is refused.
    static void Return(const CraftingPlateInfo& plate);

    // Booking
    // Books the handed-in journal (or, with none, the order given) and returns the
    // booking; nothing for an order without a design. The player record is loaded first
    // when no scene has done it, so the order count is never lost.
    static std::optional<OrderBooking> Book(const ProgressLevelListSO& days, const CraftingPlateInfo* plate,
                                            const GiftMeterHook& gifts = {});
    // Finishes what a stopped process left: books a handed-in order (returned, for the
    // reward panels) or sets a booked one again and pays ×1 whatever was unpaid (nothing
    // returned).
    static std::optional<OrderBooking> Resume(const ProgressLevelListSO& days, const GiftMeterHook& gifts = {});

    // Payout
    // Credits the booked order's coins × multiplier; the coins credited, 0 when there is
    // no open booking or they were paid already.
    static int32_t PayCoins(int32_t multiplier);
    // The same for the completed day's diamonds (0 when the order completed no day).
    static int32_t PayDiamonds(int32_t multiplier);

    // The diamonds a day earns: per piece of the (clamped) day, by the stars of its
    // record: 30 above 2, 15 above 1, else 5 (5 for a missing record). A piece named in
    // override counts overrideStars instead of its record.
    static int32_t DiamondsForDay(const ProgressLevelListSO& days, int32_t day, std::string_view override = {},
                                  float overrideStars = 0.0f);
    static int32_t DiamondsForStars(float stars) { return stars > 2.0f ? 30 : stars > 1.0f ? 15 : 5; }
};

} // namespace voralind
