// SimpleBonusMoney: a coin label on a stage's progress bar showing what reaching its
// mark pays. Its text shows the amount as a whole number whenever it becomes visible or
// the amount changes; it pops ("_Show") once, when the bar pays it.
#pragma once

#include "platform/Animation.h"
#include "platform/Core.h"
#include "platform/UI.h"

#include <cstdint>
#include <string_view>

namespace voralind {

class SimpleBonusMoney : public Component {
public:
    static constexpr std::string_view SHOW_TRIGGER = "_Show";

    int32_t BonusMoney() const { return bonusMoney; }
    void SetBonusMoney(int32_t money);
    // Fires "_Show" the first time; later calls do nothing.
    virtual void ShowAnim();
    bool HasShownAnim() const { return _lockShowAnim; }

    // Authored
    void SetAnimator(Animator* controller) { anim = controller; }
    void SetMoneyText(Text* text) { moneyText = text; }

protected:
    void OnEnable() override { RefreshText(); }

private:
    void RefreshText();

    Ref<Animator> anim;
    Ref<Text> moneyText;
    int32_t bonusMoney = 5;
    bool _lockShowAnim = false;
};

} // namespace voralind
