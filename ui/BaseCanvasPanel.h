// BaseCanvasPanel<T>: a full-screen panel of a canvas, found by its controller under
// its panel type T. Showing sets the trigger "_Show" on the panel's own animation state
// machine; hiding sets "_Hide", waits for the state machine to enter the hide state and
// then that state's length (0.1 s without a state machine), and calls back. Activating
// and deactivating the panel is the controller's business, not the panel's.
//
// Concrete panels override AfterCreated (not Awake) for set-up, Show to refresh their
// content and Hide to undo side effects, calling the base operations.
#pragma once

#include "platform/Animation.h"
#include "platform/Core.h"
#include "ui/IPanel.h"

#include <string_view>

namespace voralind {

template <typename T>
class CanvasController;

template <typename T>
class BaseCanvasPanel : public Component, public IPanel {
public:
    static constexpr std::string_view SHOW_TRIGGER = "_Show";
    static constexpr std::string_view HIDE_TRIGGER = "_Hide";

    // The type the controller finds this panel under (authored).
    T PanelType() const { return _panelType; }
    void SetPanelType(T type) { _panelType = type; }
    // The animation state machine on the panel's object, looked up when it is created; may be null.
    Animator* AnimatorPanel() const { return _animator.Get(); }

    // Called right after the panel object is created and its state machine looked up.
    virtual void AfterCreated() {}
    // The controller that owns this panel.
    virtual voralind::CanvasController<T>* CanvasController() = 0;

    void Show() override
    {
        if (Animator* animator = AnimatorPanel()) {
            animator->SetTrigger(SHOW_TRIGGER);
        }
    }

    void Hide(AfterHide afterHide) override
    {
        // The hide routine can only run on an active object.
        if (!GameObject().ActiveInHierarchy()) {
            GameObject().SetActive(true);
        }
        StartRoutine(HideRoutine(std::move(afterHide)));
    }

protected:
    BaseCanvasPanel() = default;

    void Awake() override
    {
        _animator = GetComponent<Animator>();
        AfterCreated();
    }

private:
    Routine HideRoutine(AfterHide afterHide)
    {
        if (Animator* animator = AnimatorPanel()) {
            animator->SetTrigger(HIDE_TRIGGER);
            // Long enough for the state machine to take the hide transition.
            co_await WaitSeconds(0.001f);
            const Animator* now = AnimatorPanel();
            const float length = now ? now->GetCurrentAnimatorStateInfo(0).length : 0.0f;
            co_await WaitSeconds(length);
        } else {
            co_await WaitSeconds(0.1f);
        }
        if (afterHide) {
            afterHide(GameObject());
        }
    }

    T _panelType{};
    Ref<Animator> _animator;
};

} // namespace voralind
