// Pointer event handlers. A component that implements one of these receives that event
// when it is sent to its object. The interface sends each event to the first object,
// from the element under the finger up through its parents, that has an enabled
// component implementing the handler, and calls every such component on that object.
//
// Order for one finger: PointerDown at the press; BeginDrag once it has moved the drag
// threshold, then Drag every frame it moves; at the release PointerUp (to the pressed
// object), PointerClick (when released over the object that took the press), EndDrag.
#pragma once

#include "platform/ui/PointerEventData.h"

namespace voralind {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

} // namespace voralind
