// Slider: a value between MinValue and MaxValue picked by pressing or dragging along
// the control. Its fill rectangle stretches from the start to the value and its handle
// sits at the value (both by their anchors along the slider's axis); the value follows
// the finger over the handle's parent rectangle (the fill's parent when there is no
// handle). OnValueChanged runs whenever the value changes, from the player or from code.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"

#include <cstdint>
#include <memory>

namespace voralind {

class RectTransform;

enum class SliderDirection : int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public IDragHandler {
public:
    Slider() = default;

    // Parts
    RectTransform* FillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);
    SliderDirection Direction() const { return _direction; }
    void SetDirection(SliderDirection direction);

    // Value
    float MinValue() const { return _minValue; }
    void SetMinValue(float v);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    float Value() const { return _value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The value as 0..1 between the ends.
    float NormalizedValue() const;
    void SetNormalizedValue(float v);

    Event<float> OnValueChanged;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Slider>(*this); }
    Slider(const Slider&) = default;

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    int Axis() const;
    bool Reversed() const;

    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    SliderDirection _direction = SliderDirection::LeftToRight;
    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    Vector2 _offset{0.0f}; // where on the handle the finger went down
};

} // namespace voralind
