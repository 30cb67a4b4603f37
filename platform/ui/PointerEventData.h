// PointerEventData: what an interface element is told about one finger (or the mouse)
// when it is pressed, dragged or released over it. Positions are screen pixels, origin
// bottom left. The data lives for the duration of one call; do not keep a pointer to it.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace voralind {

class SceneObject;

struct PointerEventData {
    int pointerId = 0;              // the touch's finger id (0 is also the mouse)
    Vector2 position{0.0f};         // now
    Vector2 delta{0.0f};            // since the last frame
    Vector2 pressPosition{0.0f};    // where the finger went down
    bool dragging = false;          // moved beyond the drag threshold since the press
    bool eligibleForClick = false;  // a release now would click the pressed object
    Ref<SceneObject> pointerPress;  // the object that took the press (may be null)
    Ref<SceneObject> pointerDrag;   // the object that takes drags (may be null)
    Ref<SceneObject> pointerEnter;  // the topmost object under the finger now (may be null)
};

// Types of pointer events, for EventTrigger entries.
enum class EventTriggerType : int32_t {
    PointerDown = 0,
    PointerUp = 1,
    PointerClick = 2,
    BeginDrag = 3,
    Drag = 4,
    EndDrag = 5,
};

} // namespace voralind
