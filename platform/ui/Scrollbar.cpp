/*
 * Keeps a value from 0 to 1 and shows it by moving the handle's anchors along its parent, the
 * track. Pointer input goes the other way: a press beside the handle or a drag is converted to a
 * value and handed to SetValue. Value changes pass through Set, which snaps, stores, moves the
 * handle and then notifies. OnBeginDrag records the grip offset that OnDrag subtracts, so it has
 * to run first.
 */
#include "platform/ui/Scrollbar.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace voralind {

int Scrollbar::Axis() const
{
    return (_direction == ScrollbarDirection::LeftToRight || _direction == ScrollbarDirection::RightToLeft) ? 0 : 1;
}

bool Scrollbar::Reversed() const
{
    return _direction == ScrollbarDirection::RightToLeft || _direction == ScrollbarDirection::TopToBottom;
}

void Scrollbar::SetHandleRect(RectTransform* rect)
{
    _handleRect = rect;
    UpdateVisuals();
}

void Scrollbar::SetDirection(ScrollbarDirection direction)
{
    _direction = direction;
    UpdateVisuals();
}

void Scrollbar::SetSize(float size)
{
    _size = Mathf::Clamp01(size);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps)
{
    _numberOfSteps = std::max(steps, 0);
    // Snaps the current value to the new steps; listeners hear of it only if it moves.
    Set(_value, true);
}

float Scrollbar::Snap(float v) const
{
    v = Mathf::Clamp01(v);
    if (_numberOfSteps > 1) {
        const float steps = float(_numberOfSteps - 1);
        // With 5 steps there are 4 intervals: 0.3 becomes round(1.2) / 4 = 0.25.
        v = std::round(v * steps) / steps;
    }
    return v;
}

void Scrollbar::Set(float v, bool notify)
{
    const float snapped = Snap(v);
    // Compared after snapping, so dragging within one step stays silent. The handle is moved
    // before listeners run.
    const bool changed = snapped != _value;
    _value = snapped;
    UpdateVisuals();
    if (changed && notify) {
        OnValueChanged.Invoke(_value);
    }
}

void Scrollbar::OnEnable()
{
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals()
{
    RectTransform* handle = _handleRect.Get();
    if (!handle) {
        return;
    }
    const int axis = Axis();
    // The handle's low edge travels only the part it leaves free: value 0.5 with size 0.2 gives
    // 0.4, so the anchors are 0.4 and 0.6.
    const float movement = _value * (1.0f - _size);
    Vector2 lo = handle->AnchorMin();
    Vector2 hi = handle->AnchorMax();
    if (Reversed()) {
        lo[axis] = 1.0f - movement - _size;
        hi[axis] = 1.0f - movement;
    } else {
        lo[axis] = movement;
        hi[axis] = movement + _size;
    }
    handle->SetAnchors(lo, hi);
}

const RectTransform* Scrollbar::Track() const
{
    const RectTransform* handle = _handleRect.Get();
    if (!handle || !handle->GameObject().ParentObject()) {
        return nullptr;
    }
    return handle->GameObject().ParentObject()->GetComponent<RectTransform>();
}

void Scrollbar::OnPointerDown(PointerEventData& data)
{
    // The base method makes the same check, but its early return would not stop the paging below.
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    Selectable::OnPointerDown(data);
    const RectTransform* handle = _handleRect.Get();
    if (!handle || handle->ContainsScreenPoint(data.position)) {
        return;
    }
    // Beside the handle: one page towards the finger.
    const UIRectLayout hl = handle->Layout();
    const Vector2 local = hl.ToLocal(data.position);
    const int axis = Axis();
    const bool beyond = local[axis] > (axis == 0 ? hl.rect.Center().x : hl.rect.Center().y);
    // A reversed bar's value grows towards the low end, so the sign flips.
    const float step = (beyond != Reversed()) ? _size : -_size;
    SetValue(_value + step);
}

void Scrollbar::OnBeginDrag(PointerEventData& data)
{
    // Stays zero when the press missed the handle, which then centres on the finger.
    _offset = Vector2(0.0f);
    if (const RectTransform* handle = _handleRect.Get(); handle && handle->ContainsScreenPoint(data.pressPosition)) {
        _offset = handle->ScreenToLocal(data.pressPosition) - handle->Rect().Center();
    }
}

void Scrollbar::OnDrag(PointerEventData& data)
{
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    const RectTransform* track = Track();
    if (!track) {
        return;
    }
    const UIRectLayout layout = track->Layout();
    const int axis = Axis();
    const float length = axis == 0 ? layout.rect.width : layout.rect.height;
    const float remaining = length * (1.0f - _size);
    // A handle as long as the track has nowhere to go, and the division below would be by zero.
    if (remaining <= 0.0f) {
        return;
    }
    // On a track from -100 to 100 with size 0.2, a finger at 0 gives a low edge of 100 - 20 = 80
    // out of 160 free, so the value is 0.5.
    const Vector2 local = layout.ToLocal(data.position) - _offset;
    const float start = axis == 0 ? layout.rect.x : layout.rect.y;
    // Where the handle's low edge would be, as a share of the free track.
    const float handleLow = local[axis] - start - length * _size * 0.5f;
    float v = handleLow / remaining;
    if (Reversed()) {
        v = 1.0f - v;
    }
    SetValue(v);
}

} // namespace voralind
