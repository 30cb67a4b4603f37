// Selectable: the base of interface controls the player presses (Button, Slider,
// Scrollbar). It keeps the control's interactable flag, shows its state through a colour
// tint on its target graphic (normal, pressed, disabled) and becomes the interface's
// selected object when pressed. A control is interactable when its own flag is set and
// no canvas group above it turns interaction off.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/EventHandlers.h"

#include <cstdint>

namespace voralind {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1.0f;
};

enum class SelectionState : int32_t { Normal = 0, Pressed = 1, Disabled = 2 };

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    // Interaction
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Own flag and the canvas groups above.
    bool IsInteractable() const;
    bool IsPressed() const { return _pointerDown; }
    SelectionState CurrentSelectionState() const;

    // Look
    // The graphic tinted by the state; the Graphic on this object when none was set.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void ApplyTransition();

private:
    Ref<Graphic> _targetGraphic;
    ColorBlock _colors;
    bool _interactable = true;
    bool _pointerDown = false;
};

} // namespace voralind
