// Button: a control that reports a click, a press and release over it while it is
// interactable. Listeners of OnClick run in the frame of the release, before any Update.
#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

#include <memory>

namespace voralind {

class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;

    Event<> OnClick;

    void OnPointerClick(PointerEventData& data) override;

    // NOTE: a copy keeps the click listeners (they usually call scene-level code).
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Button>(*this); }
    Button(const Button&) = default;
};

} // namespace voralind
