// Scrollbar: a handle that slides along a track; Value (0..1) is where it is, Size
// (0..1) how much of the track it covers. Dragging the handle moves it with the finger;
// pressing the track beside it moves the value one handle size towards the finger.
// NumberOfSteps above 1 snaps the value to that many positions.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"

#include <cstdint>
#include <memory>

namespace voralind {

class RectTransform;

enum class ScrollbarDirection : int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler {
public:
    Scrollbar() = default;

    RectTransform* HandleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);
    ScrollbarDirection Direction() const { return _direction; }
    void SetDirection(ScrollbarDirection direction);

    float Value() const { return _value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float Size() const { return _size; }
    void SetSize(float size);
    int NumberOfSteps() const { return _numberOfSteps; }
    void SetNumberOfSteps(int steps);

    Event<float> OnValueChanged;

    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Scrollbar>(*this); }
    Scrollbar(const Scrollbar&) = default;

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    float Snap(float v) const;
    void UpdateVisuals();
    int Axis() const;
    bool Reversed() const;
    const RectTransform* Track() const;

    Ref<RectTransform> _handleRect;
    ScrollbarDirection _direction = ScrollbarDirection::LeftToRight;
    float _value = 0.0f;
    float _size = 0.2f;
    int _numberOfSteps = 0;
    Vector2 _offset{0.0f};
};

} // namespace voralind
