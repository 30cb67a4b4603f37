// StoreRewardCanvasController: the reward canvas the store shows after an order: the
// order-complete panel pays the coins, the day-complete panel the day's diamonds. The
// canvas starts inactive; the progress controller hands it the order and activates it.
// BaseStoreRewardPanel is the base of its panels; each gets the order with SetOrderData.
//
// Rewarded adverts come through a hook (the advert service plugs in): without it the ×3
// buttons say so in a warning and the plain reward stays.
#pragma once

#include "platform/Core.h"
#include "progress/OrderData.h"
#include "ui/CanvasController.h"
#include "ui/StoreRewardPanelType.h"

#include <functional>
#include <string>
#include <vector>

namespace voralind {

class StoreRewardCanvasController;
class ProgressController;

class BaseStoreRewardPanel : public BaseCanvasPanel<StoreRewardPanelType> {
public:
    voralind::CanvasController<StoreRewardPanelType>* CanvasController() override;
    StoreRewardCanvasController* RewardCanvas() const { return _controller.Get(); }
    void SetCanvasController(StoreRewardCanvasController* controller) { _controller = controller; }
    virtual void SetOrderData(const OrderData& order) { _orderData = order; }
    const OrderData& Order() const { return _orderData; }

protected:
    OrderData _orderData;

private:
    Ref<StoreRewardCanvasController> _controller;
};

class StoreRewardCanvasController : public CanvasController<StoreRewardPanelType> {
public:
    // Shows a rewarded advert for placement and calls onReward at most once if the player earned it.
    using RewardedAdvert = std::function<void(const std::string& placement, std::function<void()> onReward)>;

    std::vector<BaseCanvasPanel<StoreRewardPanelType>*> Panels() const override;
    void AddPanel(BaseStoreRewardPanel* panel);
    bool HasPanel(StoreRewardPanelType type) const;
    // Hands the order to every panel.
    void SetOrderData(const OrderData& order);

    // Seams and references
    void SetRewardedAdvert(RewardedAdvert advert) { _rewardedAdvert = std::move(advert); }
    // Asks for a rewarded advert; false (after a warning) when there is no advert service.
    bool ShowRewardedAdvert(const std::string& placement, std::function<void()> onReward) const;
    void SetProgressController(ProgressController* controller);
    ProgressController* Progress() const;

private:
    std::vector<Ref<BaseStoreRewardPanel>> _panels;
    RewardedAdvert _rewardedAdvert;
    Ref<ProgressController> _progress;
};

} // namespace voralind
