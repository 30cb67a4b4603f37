/*
 * Decides on entering the store whether an order has just been finished, and opens the reward
 * canvas or the plain store canvas accordingly. Awake finishes or makes the booking, keeps the
 * order and its reward data in _plateInfo and _orderData, sends the events and puts the next order
 * into MegaGameData. The reward panels later come back through PlateCreate, RecreateCharacter and
 * ShowMainCanvas, which read that kept data. So the old order must be taken from MegaGameData
 * before SetNextPlate replaces it.
 */
#include "ui/ProgressController.h"

#include "data/CraftingObjectSO.h"
#include "data/ProgressLevelListSO.h"
#include "platform/Sdk.h"
#include "progress/MegaGameData.h"
#include "services/AnalyticsEvents.h"
#include "ui/StoreCanvasController.h"
#include "ui/StoreRewardCanvasController.h"

namespace voralind {
namespace {

constexpr const char* Subsystem = "progress";

} // namespace

int ProgressController::GetOrdersInDay() const { return _days ? _days->GetDayOrderCount(CurrentDay()) : 0; }

void ProgressController::Awake()
{
    if (!_days) {
        Log::Error(Subsystem, "The store has no day list: there is nothing to order");
    }
    // This shared pointer keeps the handed-in order alive after SetNextPlate has put a new one in
    // its place.
    _plateInfo = MegaGameData::PlateInfo();
    if (_days) {
        // A booking a stopped game left open is finished first; a handed-in order is booked below.
        std::optional<OrderBooking> booking = OrderBooking::Resume(*_days, _gifts);
        // Booking only when nothing was resumed keeps one visit from handling two bookings.
        if (!booking && _plateInfo && _plateInfo->CraftingObjectSo) {
            booking = OrderBooking::Book(*_days, _plateInfo.get(), _gifts);
        }
        if (booking) {
            // The order in memory is used only if its piece matches the booking. Otherwise one is
            // rebuilt, so that the events and the presenter speak of the piece being paid for.
            if (!_plateInfo || !_plateInfo->CraftingObjectSo ||
                _plateInfo->CraftingObjectSo->AssetName() != booking->piece) {
                // Handed in by a process that stopped: the order as the journal keeps it.
                auto plate = std::make_shared<CraftingPlateInfo>();
                plate->CraftingObjectSo = DataAssets::Get<CraftingObjectSO>(booking->piece);
                plate->Stars = booking->stars;
                plate->PlateMoney = booking->money;
                plate->State = booking->finished ? CraftingPlateState::Finished : CraftingPlateState::Started;
                _plateInfo = std::move(plate);
            }
            _booking = booking;
            _orderData = booking->order;
        }
    }
    _dayInfo = DayInfo::Load();
    // With four orders in the day a saved index of 6 becomes 3, and a day without orders gives 0.
    // The day index is only kept from going negative.
    if (_days) {
        // An old or damaged place is shown and ordered within the list (the file is left as it is).
        _dayInfo = DayInfo(std::max(_dayInfo.DayIndex(), 0),
                           std::clamp(_dayInfo.DayOrderIndex(), 0, std::max(GetOrdersInDay() - 1, 0)));
    }
    // No booking means no reward to show. Clearing _plateInfo makes PlateCreate do nothing, and
    // the store opens with a fresh order.
    if (!_orderData) {
        _plateInfo = nullptr;
        if (StoreCanvasController* canvas = _canvasController.Get()) {
            canvas->GameObject().SetActive(true);
        }
        if (StoreRewardCanvasController* reward = _rewardCanvasController.Get()) {
            reward->GameObject().SetActive(false);
        }
        SetNextPlate();
        return;
    }
    // _orderData is assigned right after _booking above, so when it is set _booking can be
    // dereferenced.
    SendPlateFinishedEvent(_booking->finishedPlace);
    if (_orderData->DayWasCompleted) {
        SendDayCompleteEvent();
    }
    // The data goes in before the canvas is activated below, so panels shown on activation can
    // already read it.
    if (StoreRewardCanvasController* reward = _rewardCanvasController.Get()) {
        reward->SetOrderData(*_orderData);
    }
    if (StoreCanvasController* canvas = _canvasController.Get()) {
        canvas->GameObject().SetActive(false);
    }
    if (StoreRewardCanvasController* reward = _rewardCanvasController.Get()) {
        reward->GameObject().SetActive(true);
    } else {
        // The payout normally starts from the panels. With no canvas to show them, both currencies
        // are paid here at the plain rate.
        Log::Error(Subsystem, "The store has no reward canvas: the order is paid as it stands");
        OrderBooking::PayCoins(1);
        OrderBooking::PayDiamonds(1);
        if (StoreCanvasController* canvas = _canvasController.Get()) {
            canvas->GameObject().SetActive(true);
        }
    }
    SetNextPlate();
}

void ProgressController::SetNextPlate()
{
    // An override wins over the day list, whatever the day and order index are.
    const CraftingObjectSO* piece =
        _designOverride ? _designOverride : (_days ? _days->GetPlate(CurrentDay(), GetCurrentOrderIndex()) : nullptr);
    if (!piece) {
        Log::Error(Subsystem, "There is no plate to order");
        // An empty plate is also what MainMenuPanel checks to switch its craft button off.
        MegaGameData::SetPlateInfo(nullptr);
        return;
    }
    auto order = std::make_shared<CraftingPlateInfo>();
    order->CraftingObjectSo = piece;
    // A new order starts at the full 3 stars, so the star count alone does not tell whether it was
    // finished.
    order->Stars = 3;
    order->PlateMoney = 0;
    order->State = CraftingPlateState::Started;
    MegaGameData::SetPlateInfo(std::move(order));
}

void ProgressController::ShowMainCanvas()
{
    if (StoreRewardCanvasController* reward = _rewardCanvasController.Get()) {
        reward->GameObject().SetActive(false);
    }
    StoreCanvasController* canvas = _canvasController.Get();
    if (!canvas) {
        return;
    }
    // The interior panel only when there is an upgrade to make and a panel to make it on.
    const bool dayCompleted = _orderData && _orderData->DayWasCompleted;
    // The hook is tested before it is called, because calling an empty std::function throws.
    if (dayCompleted && _interiorUpgradeLeft && _interiorUpgradeLeft() && canvas->HasPanel(StorePanelType::Interior)) {
        canvas->SetStartPanelType(StorePanelType::Interior);
    } else {
        canvas->SetStartPanelType(StorePanelType::Main);
    }
    canvas->GameObject().SetActive(true);
    // The start panel type set above is enough for a canvas that has not started yet; one already
    // running has to be told to show the panel.
    if (canvas->IsStarted()) {
        canvas->ShowUI(canvas->StartPanelType());
    }
}

Routine ProgressController::RecreateCharacter(bool delayCharacterCreation)
{
    // No customers stand at the counter yet: the timing is kept for the panels.
    (void)delayCharacterCreation;
    // An order with 0 or 1 star holds the panels for 4.6 s, any better one for 2.6 s. Without an
    // order it counts as 3 stars and takes the short wait.
    const int32_t stars = _plateInfo ? _plateInfo->Stars : 3;
    co_await WaitSeconds(stars < 2 ? 4.6f : 2.6f);
}

void ProgressController::PlateCreate()
{
    if (!_plateInfo) {
        return;
    }
    if (!_platePresenter) {
        Log::Message(Subsystem, "No plate presenter: the finished plate is not shown");
        return;
    }
    _platePresenter(*_plateInfo);
}

void ProgressController::SendPlateFinishedEvent(const DayInfo& finished) const
{
    const std::string name = _plateInfo && _plateInfo->CraftingObjectSo ? _plateInfo->CraftingObjectSo->AssetName() : "";
    try {
        // The place comes from the booking and not from _dayInfo, which holds the place used for
        // choosing the next order.
        AnalyticsEvents::LogCraftFinishedEvent(name, finished.DayIndex(), finished.DayOrderIndex(),
                                               _orderData ? _orderData->OrderStars : 0.0f, MegaGameData::OrderNumber());
    } catch (const AnalyticsError& e) {
        Log::Warning("analytics", Concat("The craft-finished event call failed: ", e.what()));
    }
}

void ProgressController::SendDayCompleteEvent() const
{
    // A failed event call is logged and goes no further, so Awake still reaches the canvases and
    // the next order.
    try {
        AnalyticsEvents::LogDayCompleteEvent(_orderData ? _orderData->DayNumber : 0);
    } catch (const AnalyticsError& e) {
        Log::Warning("analytics", Concat("The day-complete event call failed: ", e.what()));
    }
}

} // namespace voralind
