// ProgressController: the store scene's keeper of days and orders. When the scene is
// created it books the order that came back from the workshop (OrderBooking: counted,
// placed and paid exactly once even if the game is killed), hands the result to the
// reward canvas and sets up the next order as MegaGameData's PlateInfo; on a first start
// it only sets up the order at the player's place and shows the store canvas.
//
// Systems built elsewhere plug in through hooks, each optional: the gift meter, the
// interior's "an upgrade is below its highest level", and the finished plate's
// presenter. Without them the booking moves no gift, the store opens on the main panel
// and no plate is shown, each said once in the log.
#pragma once

#include "platform/Core.h"
#include "progress/CraftingPlateInfo.h"
#include "progress/DayInfo.h"
#include "progress/OrderBooking.h"
#include "progress/OrderData.h"
#include "ui/StoreCanvasController.h"
#include "ui/StoreRewardCanvasController.h"

#include <functional>
#include <memory>
#include <optional>

namespace voralind {

class CraftingObjectSO;
class ProgressLevelListSO;

class ProgressController : public Component {
public:
    // Every order crafts this design instead of the day's (null: the day's again).
    static void SetDesignOverride(const CraftingObjectSO* design) { _designOverride = design; }

    // Queries
    int CurrentDay() const { return _dayInfo.DayIndex(); }
    int GetCurrentOrderIndex() const { return _dayInfo.DayOrderIndex(); }
    int GetOrdersInDay() const;
    // The order that came back from the workshop; null on a first start.
    const std::shared_ptr<CraftingPlateInfo>& FinishedPlate() const { return _plateInfo; }
    // Its result; nothing on a first start.
    const std::optional<OrderData>& Order() const { return _orderData; }
    // The booking as it was made (the finished order's place, its "finished" flag).
    const std::optional<OrderBooking>& Booking() const { return _booking; }

    // Orders
    // Sets up the order at the player's place (3 stars, no coins, Started) as PlateInfo;
    // with no design to order PlateInfo is emptied and the craft stays closed.
    void SetNextPlate();
    // The reward panels are done: hide them, show the store canvas (on the interior panel
    // after a completed day while an upgrade is left and that panel exists).
    void ShowMainCanvas();
    // The served customer leaves and the next one comes: waits 4.6 s after fewer than 2
    // stars, else 2.6 s; the reward panel waits for it.
    Routine RecreateCharacter(bool delayCharacterCreation);
    // Hands the finished order to the plate presenter.
    void PlateCreate();

    // Authored references and seams
    void SetDays(const ProgressLevelListSO* days) { _days = days; }
    void SetCanvasController(StoreCanvasController* canvas) { _canvasController = canvas; }
    void SetRewardCanvasController(StoreRewardCanvasController* canvas) { _rewardCanvasController = canvas; }
    void SetGiftMeter(GiftMeterHook gifts) { _gifts = std::move(gifts); }
    // True while some interior upgrade is below its highest level.
    void SetInteriorUpgradeLeft(std::function<bool()> hook) { _interiorUpgradeLeft = std::move(hook); }
    void SetPlatePresenter(std::function<void(const CraftingPlateInfo&)> hook) { _platePresenter = std::move(hook); }

protected:
    void Awake() override;

private:
    void SendPlateFinishedEvent(const DayInfo& finished) const;
    void SendDayCompleteEvent() const;

    static inline const CraftingObjectSO* _designOverride = nullptr;

    const ProgressLevelListSO* _days = nullptr;
    Ref<StoreCanvasController> _canvasController;
    Ref<StoreRewardCanvasController> _rewardCanvasController;
    GiftMeterHook _gifts;
    std::function<bool()> _interiorUpgradeLeft;
    std::function<void(const CraftingPlateInfo&)> _platePresenter;

    DayInfo _dayInfo;
    std::shared_ptr<CraftingPlateInfo> _plateInfo; // the order being crafted when the scene started
    std::optional<OrderData> _orderData;
    std::optional<OrderBooking> _booking;
};

} // namespace voralind
