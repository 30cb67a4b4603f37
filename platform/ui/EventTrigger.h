// EventTrigger: calls listeners for pointer events on its object (press, release,
// click, drags), each listener getting the event's pointer data. Scene code adds the
// entries; it is how a plain image reacts to a finger going down or up.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace voralind {

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    using Listener = std::function<void(const PointerEventData&)>;

    EventTrigger() = default;

    // Adds an entry; several entries for one type run in the order added.
    void AddListener(EventTriggerType type, Listener listener);
    void RemoveAllListeners(EventTriggerType type);
    int EntryCount() const { return int(_entries.size()); }

    void OnPointerDown(PointerEventData& data) override { Fire(EventTriggerType::PointerDown, data); }
    void OnPointerUp(PointerEventData& data) override { Fire(EventTriggerType::PointerUp, data); }
    void OnPointerClick(PointerEventData& data) override { Fire(EventTriggerType::PointerClick, data); }
    void OnBeginDrag(PointerEventData& data) override { Fire(EventTriggerType::BeginDrag, data); }
    void OnDrag(PointerEventData& data) override { Fire(EventTriggerType::Drag, data); }
    void OnEndDrag(PointerEventData& data) override { Fire(EventTriggerType::EndDrag, data); }

    std::unique_ptr<Component> Clone() const override { return std::make_unique<EventTrigger>(*this); }
    EventTrigger(const EventTrigger&) = default;

private:
    void Fire(EventTriggerType type, const PointerEventData& data) const;
    std::vector<std::pair<EventTriggerType, Listener>> _entries;
};

} // namespace voralind
