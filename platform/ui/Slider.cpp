/*
 * Changes to the value, the range or the rounding go through Set, which clamps, stores, moves the
 * fill and handle by their anchors and then notifies. Pointer input joins the same path: a press
 * or drag is turned into 0..1 along the slider's axis of a parent rectangle and handed to
 * SetNormalizedValue. Dragging relies on the grab offset that the press before it left in _offset.
 */
#include "platform/ui/Slider.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace voralind {

int Slider::Axis() const
{
    return (_direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft) ? 0 : 1;
}

bool Slider::Reversed() const
{
    return _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
}

void Slider::SetFillRect(RectTransform* rect)
{
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect)
{
    _handleRect = rect;
    UpdateVisuals();
}

void Slider::SetDirection(SliderDirection direction)
{
    _direction = direction;
    UpdateVisuals();
}

// The stored value is clamped again to the new range, and listeners hear of it only when that
// moves it: raising the minimum to 0.5 turns a value of 0.2 into 0.5 and notifies.
void Slider::SetMinValue(float v)
{
    _minValue = v;
    Set(_value, true);
}

void Slider::SetMaxValue(float v)
{
    _maxValue = v;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool whole)
{
    _wholeNumbers = whole;
    Set(_value, true);
}

float Slider::ClampValue(float v) const
{
    const float lo = std::min(_minValue, _maxValue);
    const float hi = std::max(_minValue, _maxValue);
    float c = Mathf::Clamp(v, lo, hi);
    if (_wholeNumbers) {
        c = std::round(c);
    }
    return c;
}

float Slider::NormalizedValue() const
{
    // Nearly equal ends leave no range to divide by, so the value counts as being at the start.
    if (Mathf::Approximately(_minValue, _maxValue)) {
        return 0.0f;
    }
    return Mathf::InverseLerp(_minValue, _maxValue, _value);
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(_minValue, _maxValue, v)); }

void Slider::Set(float v, bool notify)
{
    const float clamped = ClampValue(v);
    const bool changed = clamped != _value;
    _value = clamped;
    // Runs even when the value stays the same, since a new range moves its place: 5 is at 0.5 in
    // 0..10 but at 0.25 in 0..20. Listeners are called afterwards and find the parts already
    // moved.
    UpdateVisuals();
    if (changed && notify) {
        OnValueChanged.Invoke(_value);
    }
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    Set(_value, false);
}

// Only the anchors along the slider's axis change. At 0.25 a RightToLeft fill spans 0.75 to 1 and
// the handle sits at 0.75.
void Slider::UpdateVisuals()
{
    const int axis = Axis();
    const float nv = NormalizedValue();
    if (RectTransform* fill = _fillRect.Get()) {
        Vector2 lo = fill->AnchorMin();
        Vector2 hi = fill->AnchorMax();
        if (Reversed()) {
            lo[axis] = 1.0f - nv;
            hi[axis] = 1.0f;
        } else {
            lo[axis] = 0.0f;
            hi[axis] = nv;
        }
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        Vector2 lo = handle->AnchorMin();
        Vector2 hi = handle->AnchorMax();
        const float at = Reversed() ? 1.0f - nv : nv;
        lo[axis] = at;
        hi[axis] = at;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::OnPointerDown(PointerEventData& data)
{
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    Selectable::OnPointerDown(data);
    _offset = Vector2(0.0f);
    RectTransform* handle = _handleRect.Get();
    if (handle && handle->ContainsScreenPoint(data.position)) {
        // Grabbing the handle off-centre must not make it jump under the finger.
        _offset = handle->ScreenToLocal(data.position) - handle->Rect().Center();
    } else {
        UpdateDrag(data);
    }
}

void Slider::OnDrag(PointerEventData& data)
{
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    UpdateDrag(data);
}

void Slider::UpdateDrag(const PointerEventData& data)
{
    const RectTransform* area = nullptr;
    if (const RectTransform* handle = _handleRect.Get(); handle && handle->GameObject().ParentObject()) {
        area = handle->GameObject().ParentObject()->GetComponent<RectTransform>();
    }
    if (!area) {
        if (const RectTransform* fill = _fillRect.Get(); fill && fill->GameObject().ParentObject()) {
            area = fill->GameObject().ParentObject()->GetComponent<RectTransform>();
        }
    }
    if (!area) {
        return;
    }
    const UIRectLayout layout = area->Layout();
    const int axis = Axis();
    const float size = axis == 0 ? layout.rect.width : layout.rect.height;
    if (size <= 0.0f) {
        return;
    }
    const Vector2 local = layout.ToLocal(data.position) - _offset;
    const float start = axis == 0 ? layout.rect.x : layout.rect.y;
    // With a rectangle that starts at -100 and is 200 wide, a local x of 50 gives 0.75, or 0.25
    // once reversed.
    float nv = Mathf::Clamp01((local[axis] - start) / size);
    if (Reversed()) {
        nv = 1.0f - nv;
    }
    SetNormalizedValue(nv);
}

} // namespace voralind
