// OrderCompletePanel and DayCompletePanel: the reward panels that pay an order's coins
// and a completed day's diamonds, plainly (Next) or three times over after a rewarded
// advert. A panel pays once: the credit is made when the payout starts (so a game
// stopped during the counting keeps it) and later taps or advert rewards do nothing.
//
// Order payout: 0.6 s, the counter runs 1.9 s, 3 s, the customer leaves (ProgressController
// ::RecreateCharacter), then the day's panel after a completed day or the store canvas.
// Day payout: 0.6 s, the counter runs 2.9 s, 3 s, then the store canvas.
#pragma once

#include "platform/Core.h"
#include "platform/UI.h"
#include "ui/StoreRewardCanvasController.h"

#include <cstdint>
#include <string>

namespace voralind {

class SimpleMoneyController;

class BaseRewardPayoutPanel : public BaseStoreRewardPanel {
public:
    void Show() override;
    // The plain reward.
    void OnNextClick() { StartPayout(1); }
    // The reward ×3 after a rewarded advert (none without an advert service).
    void OnRewardedAdClick();
    bool PayoutStarted() const { return _payoutStarted; }

    // Authored
    void SetAmountTexts(Text* amount, Text* tripled) { _amountText = amount, _tripledText = tripled; }
    void SetCounter(SimpleMoneyController* counter) { _counter = counter; }
    void SetButtons(Button* next, Button* rewarded) { _nextButton = next, _rewardedButton = rewarded; }

protected:
    virtual int32_t Amount() const = 0;
    virtual int32_t Balance() const = 0;      // what the counter shows before the payout
    virtual int32_t Pay(int32_t multiplier) = 0;
    virtual std::string Placement() const = 0; // the rewarded advert's placement
    virtual Routine AfterPayout(int32_t before, int32_t credited) = 0;

private:
    void StartPayout(int32_t multiplier);

    Ref<Text> _amountText;
    Ref<Text> _tripledText;
    Ref<Button> _nextButton;
    Ref<Button> _rewardedButton;
    bool _payoutStarted = false;

protected:
    Ref<SimpleMoneyController> _counter;
};

class OrderCompletePanel : public BaseRewardPayoutPanel {
public:
    static constexpr float CountSeconds = 1.9f;
    OrderCompletePanel() { SetPanelType(StoreRewardPanelType::OrderComplete); }
    void Show() override;

protected:
    int32_t Amount() const override { return _orderData.MoneyForOrder; }
    int32_t Balance() const override;
    int32_t Pay(int32_t multiplier) override;
    std::string Placement() const override { return "OrderCompleteMoney"; }
    Routine AfterPayout(int32_t before, int32_t credited) override;
};

class DayCompletePanel : public BaseRewardPayoutPanel {
public:
    static constexpr float CountSeconds = 2.9f;
    DayCompletePanel() { SetPanelType(StoreRewardPanelType::DayComplete); }
    void Show() override;

    void SetTitleText(Text* text) { _titleText = text; }

protected:
    int32_t Amount() const override { return _orderData.DiamondsForOrder; }
    int32_t Balance() const override;
    int32_t Pay(int32_t multiplier) override;
    std::string Placement() const override { return "DiamondsDayEnd"; }
    Routine AfterPayout(int32_t before, int32_t credited) override;

private:
    Ref<Text> _titleText;
};

} // namespace voralind
