/*
 * Keeps the reward panels, passes them the finished order and forwards advert requests to an
 * optional hook. AddPanel links both ways, so a panel can reach the canvas and, through it, the
 * progress controller. Panels must be added before SetOrderData to receive that order.
 */
#include "ui/StoreRewardCanvasController.h"

#include "ui/ProgressController.h"

namespace voralind {

voralind::CanvasController<StoreRewardPanelType>* BaseStoreRewardPanel::CanvasController()
{
    return _controller.Get();
}

std::vector<BaseCanvasPanel<StoreRewardPanelType>*> StoreRewardCanvasController::Panels() const
{
    std::vector<BaseCanvasPanel<StoreRewardPanelType>*> panels;
    for (const Ref<BaseStoreRewardPanel>& panel : _panels) {
        if (BaseStoreRewardPanel* p = panel.Get()) {
            panels.push_back(p);
        }
    }
    return panels;
}

void StoreRewardCanvasController::AddPanel(BaseStoreRewardPanel* panel)
{
    _panels.emplace_back(panel);
    panel->SetCanvasController(this);
}

void StoreRewardCanvasController::SetProgressController(ProgressController* controller) { _progress = controller; }

ProgressController* StoreRewardCanvasController::Progress() const { return _progress.Get(); }

// Searches the live panels only, so a type whose panel reference has become null counts as absent.
bool StoreRewardCanvasController::HasPanel(StoreRewardPanelType type) const
{
    for (BaseCanvasPanel<StoreRewardPanelType>* panel : Panels()) {
        if (panel->PanelType() == type) {
            return true;
        }
    }
    return false;
}

// Goes through the references directly because SetOrderData belongs to BaseStoreRewardPanel, not
// to the base type that Panels() returns.
void StoreRewardCanvasController::SetOrderData(const OrderData& order)
{
    for (const Ref<BaseStoreRewardPanel>& panel : _panels) {
        if (BaseStoreRewardPanel* p = panel.Get()) {
            p->SetOrderData(order);
        }
    }
}

// True means only that the advert was requested; the reward comes later, if at all, through
// onReward. On false onReward is never called, so the caller keeps the plain reward.
bool StoreRewardCanvasController::ShowRewardedAdvert(const std::string& placement,
                                                     std::function<void()> onReward) const
{
    if (!_rewardedAdvert) {
        Log::Warning("ads", Concat("No rewarded adverts: the plain reward stays (", placement, ")"));
        return false;
    }
    _rewardedAdvert(placement, std::move(onReward));
    return true;
}

} // namespace voralind
