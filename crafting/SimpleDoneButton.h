// SimpleDoneButton: the done button of the tracing stages' panels. Showing plays its
// "_Show"; hiding makes it non-interactive and plays "_Hide". Showing does not make it
// interactive again: each panel shows its button once per craft.
#pragma once

#include "platform/Animation.h"
#include "platform/Core.h"
#include "platform/UI.h"

#include <string_view>

namespace voralind {

class SimpleDoneButton : public Component {
public:
    static constexpr std::string_view SHOW_TRIGGER = "_Show";
    static constexpr std::string_view HIDE_TRIGGER = "_Hide";

    void Show();
    void Hide();

    // Authored; either may be null.
    void SetAnimator(Animator* controller) { animDoneButton = controller; }
    void SetButton(Button* button) { _button = button; }
    voralind::Button* GetButton() const { return _button.Get(); }

private:
    Ref<Animator> animDoneButton;
    Ref<voralind::Button> _button;
};

} // namespace voralind
