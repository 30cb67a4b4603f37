/*
 * Pays a reward and then leads the player on. The base class owns the shared course: Show fills in
 * the texts, a tap or a watched advert reaches StartPayout, and that calls the subclass's Balance,
 * Pay and AfterPayout in this order. _payoutStarted guards each way in, and the credit is complete
 * before the AfterPayout routine starts its animation. The subclasses choose the currency and the
 * panel or canvas that follows.
 */
#include "ui/OrderCompletePanel.h"

#include "platform/Sdk.h"
#include "progress/MegaGameData.h"
#include "progress/OrderBooking.h"
#include "services/AnalyticsEvents.h"
#include "ui/ProgressController.h"
#include "ui/SimpleMoneyController.h"

namespace voralind {

void BaseRewardPayoutPanel::Show()
{
    BaseStoreRewardPanel::Show();
    if (Text* amount = _amountText.Get()) {
        amount->SetText(std::to_string(Amount()));
    }
    if (Text* tripled = _tripledText.Get()) {
        tripled->SetText(std::to_string(3 * Amount()));
    }
    if (SimpleMoneyController* counter = _counter.Get()) {
        counter->SetMoney(Balance());
    }
    // A panel shown again after its payout keeps its buttons off, because the flag is not reset
    // here.
    for (const Ref<Button>& button : {_nextButton, _rewardedButton}) {
        if (Button* b = button.Get()) {
            b->SetInteractable(!_payoutStarted);
        }
    }
}

void BaseRewardPayoutPanel::OnRewardedAdClick()
{
    if (_payoutStarted) {
        return;
    }
    StoreRewardCanvasController* canvas = RewardCanvas();
    if (!canvas) {
        return;
    }
    // The advert's callback can arrive after the panel is gone, so it holds a Ref and not a bare
    // pointer. It also checks _payoutStarted again, as Next may have been tapped in the meantime.
    Ref<BaseRewardPayoutPanel> self(this);
    const std::string placement = Placement();
    canvas->ShowRewardedAdvert(placement, [self, placement] {
        if (BaseRewardPayoutPanel* panel = self.Get(); panel && !panel->_payoutStarted) {
            try {
                AnalyticsEvents::LogRewardedGet(placement);
            } catch (const AnalyticsError& e) {
                Log::Warning("analytics", Concat("The rewarded event call failed: ", e.what()));
            }
            panel->StartPayout(3);
        }
    });
}

void BaseRewardPayoutPanel::StartPayout(int32_t multiplier)
{
    if (_payoutStarted) {
        return;
    }
    _payoutStarted = true;
    for (const Ref<Button>& button : {_nextButton, _rewardedButton}) {
        if (Button* b = button.Get()) {
            b->SetInteractable(false);
        }
    }
    // The balance has to be read before Pay changes it. With 100 before and 30 credited, the
    // counter later runs from 100 to 130.
    const int32_t before = Balance();
    const int32_t credited = Pay(multiplier);
    StartRoutine(AfterPayout(before, credited));
}

void OrderCompletePanel::Show()
{
    BaseRewardPayoutPanel::Show();
    if (StoreRewardCanvasController* canvas = RewardCanvas()) {
        if (ProgressController* progress = canvas->Progress()) {
            // Asks for the finished plate to be presented along with the panel.
            progress->PlateCreate();
        }
    }
}

int32_t OrderCompletePanel::Balance() const { return MegaGameData::Money(); }

int32_t OrderCompletePanel::Pay(int32_t multiplier) { return OrderBooking::PayCoins(multiplier); }

Routine OrderCompletePanel::AfterPayout(int32_t before, int32_t credited)
{
    co_await WaitSeconds(0.6f);
    if (SimpleMoneyController* counter = _counter.Get()) {
        counter->CountMoney(before, before + credited, CountSeconds);
    }
    co_await WaitSeconds(3.0f);
    StoreRewardCanvasController* canvas = RewardCanvas();
    ProgressController* progress = canvas ? canvas->Progress() : nullptr;
    if (progress) {
        // The routine is started on the controller and awaited here, so the next panel comes only
        // after it has ended.
        co_await WaitRoutine(progress->StartRoutine(progress->RecreateCharacter(_orderData.DayWasCompleted)));
    }
    // A completed day goes on to its diamonds; DayCompletePanel then opens the store canvas
    // itself.
    if (_orderData.DayWasCompleted && canvas) {
        canvas->ShowUI(StoreRewardPanelType::DayComplete);
    } else if (progress) {
        progress->ShowMainCanvas();
    }
}

void DayCompletePanel::Show()
{
    BaseRewardPayoutPanel::Show();
    if (Text* title = _titleText.Get()) {
        title->SetText(Concat("Day ", _orderData.DayNumber, " \nComplete"));
    }
}

int32_t DayCompletePanel::Balance() const { return MegaGameData::Diamonds(); }

int32_t DayCompletePanel::Pay(int32_t multiplier) { return OrderBooking::PayDiamonds(multiplier); }

Routine DayCompletePanel::AfterPayout(int32_t before, int32_t credited)
{
    co_await WaitSeconds(0.6f);
    if (SimpleMoneyController* counter = _counter.Get()) {
        counter->CountMoney(before, before + credited, CountSeconds);
    }
    co_await WaitSeconds(3.0f);
    // The canvas is fetched only now, after the waits, so no pointer is held across them.
    if (StoreRewardCanvasController* canvas = RewardCanvas()) {
        if (ProgressController* progress = canvas->Progress()) {
            progress->ShowMainCanvas();
        }
    }
}

} // namespace voralind
