/*
 * Derives a control's state from its pressed flag, its own interactable flag and the canvas groups
 * above, and writes the matching colour to the target graphic's tint. The setters and pointer
 * handlers apply it at once; Update applies it again, so a change in a canvas group shows without
 * any call to this object.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UISystem.h"

namespace voralind {

Selectable::Selectable(const Selectable& other)
    : Component(other), _colors(other._colors), _interactable(other._interactable)
{
    // A copy tints its own object's graphic unless it was pointed elsewhere.
    const Graphic* target = other._targetGraphic.Get();
    // A target on the source's own object is left out, so TargetGraphic finds the copy's own
    // graphic instead.
    if (target && &target->GameObject() != &other.GameObject()) {
        _targetGraphic = other._targetGraphic;
    }
}

void Selectable::SetInteractable(bool interactable)
{
    _interactable = interactable;
    if (!interactable) {
        _pointerDown = false;
        // Selection is cleared only when this object holds it, leaving another control's selection
        // alone.
        if (UISystem* system = UISystem::Find(GetEngine()); system && system->CurrentSelectedObject() == &GameObject()) {
            system->SetSelectedGameObject(nullptr);
        }
    }
    ApplyTransition();
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::AllowsInteraction(GameObject()); }

SelectionState Selectable::CurrentSelectionState() const
{
    // Disabled outranks pressed, so a control blocked in mid-press shows the disabled colour.
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    return _pointerDown ? SelectionState::Pressed : SelectionState::Normal;
}

Graphic* Selectable::TargetGraphic() const
{
    if (Graphic* g = _targetGraphic.Get()) {
        return g;
    }
    return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    _targetGraphic = graphic;
    ApplyTransition();
}

void Selectable::SetColors(const ColorBlock& colors)
{
    _colors = colors;
    ApplyTransition();
}

void Selectable::OnPointerDown(PointerEventData&)
{
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    _pointerDown = true;
    UISystem::Of(GetEngine()).SetSelectedGameObject(&GameObject());
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData&)
{
    // Has no interactable check, unlike the press, so a control blocked while held still drops its
    // pressed flag.
    _pointerDown = false;
    ApplyTransition();
}

void Selectable::OnEnable() { ApplyTransition(); }

void Selectable::OnDisable()
{
    _pointerDown = false;
    if (Graphic* g = TargetGraphic()) {
        // White leaves the authored colour unchanged when multiplied in, so a disabled component
        // leaves no tint behind.
        g->SetTintColor(Color::White());
    }
}

void Selectable::Update() { ApplyTransition(); }

void Selectable::ApplyTransition()
{
    Graphic* g = TargetGraphic();
    if (!g) {
        return;
    }
    Color tint = _colors.normalColor;
    switch (CurrentSelectionState()) {
    case SelectionState::Normal: tint = _colors.normalColor; break;
    case SelectionState::Pressed: tint = _colors.pressedColor; break;
    case SelectionState::Disabled: tint = _colors.disabledColor; break;
    }
    g->SetTintColor(tint * _colors.colorMultiplier);
}

} // namespace voralind
