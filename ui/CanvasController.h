// CanvasController<T>: the panels of one canvas, exactly one shown at a time. Switching
// plays the current panel's hide, deactivates it, then activates and shows the requested
// one. The first panel (StartPanelType, shown when the controller starts) appears at
// once. Requests during a hide are neither queued nor refused: every finished hide
// deactivates its own panel and shows whatever is current then, so the last request wins.
//
// A type without a panel logs the error "Could not find type {0}" with the member's name
// and leaves nothing current (the old panel still hides).
#pragma once

#include "platform/Core.h"
#include "ui/BaseCanvasPanel.h"

#include <map>
#include <string>
#include <vector>

namespace voralind {

template <typename T>
class CanvasController : public Component {
public:
    // The panel shown when the controller first becomes active; may be changed before then.
    T StartPanelType() const { return _startPanelType; }
    void SetStartPanelType(T type) { _startPanelType = type; }
    // The panel last requested; null at first and after a request for a missing type.
    BaseCanvasPanel<T>* Current() const { return _current.Get(); }
    // True once a first panel has been shown directly; never reset while the scene lives.
    bool IsStarted() const { return _started; }

    // The panels in authored order (null entries are skipped).
    virtual std::vector<BaseCanvasPanel<T>*> Panels() const = 0;

    // Switches to the panel of that type.
    virtual void ShowUI(T panelType)
    {
        const bool hadCurrent = Current() != nullptr;
        HideCurrent(true);
        _current = nullptr;
        for (BaseCanvasPanel<T>* panel : Panels()) {
            if (panel && panel->PanelType() == panelType) {
                _current = panel;
                break;
            }
        }
        BaseCanvasPanel<T>* current = Current();
        if (!current) {
            Log::Error("ui", std::string("Could not find type ") + EnumName(panelType));
        }
        // NOTE: with no hide under way (the first request, or one after a missing type)
        // no hide will show the panel later, so it is shown here.
        if (current && (!_started || !hadCurrent)) {
            _started = true;
            current->GameObject().SetActive(true);
            current->Show();
        }
    }

    // Hides the current panel; with showAfterHide the current panel (by then perhaps
    // another) is shown when the hide ends, otherwise the hidden panel just goes inactive.
    // The current panel stays current.
    virtual void HideCurrent(bool showAfterHide)
    {
        BaseCanvasPanel<T>* current = Current();
        if (!current) {
            return;
        }
        if (showAfterHide) {
            Ref<CanvasController<T>> self(this);
            current->Hide([self](SceneObject& panel) {
                if (CanvasController<T>* controller = self.Get()) {
                    controller->AfterPanelHide(panel);
                } else {
                    panel.SetActive(false);
                }
            });
        } else {
            current->Hide([](SceneObject& panel) { panel.SetActive(false); });
        }
    }

    // Authoring check: logs the error "Duplicate panel" once for every panel type held by
    // more than one panel. At run time the first of them wins.
    void ValidatePanels() const
    {
        std::map<T, int> counts;
        for (const BaseCanvasPanel<T>* panel : Panels()) {
            if (panel) {
                ++counts[panel->PanelType()];
            }
        }
        for (const auto& [type, count] : counts) {
            if (count > 1) {
                Log::Error("ui", "Duplicate panel");
            }
        }
    }

protected:
    CanvasController() = default;

    void Start() override { ShowUI(StartPanelType()); }

private:
    void AfterPanelHide(SceneObject& panel)
    {
        panel.SetActive(false);
        if (BaseCanvasPanel<T>* current = Current()) {
            current->GameObject().SetActive(true);
            current->Show();
        }
    }

    T _startPanelType{};
    Ref<BaseCanvasPanel<T>> _current;
    bool _started = false;
};

} // namespace voralind
