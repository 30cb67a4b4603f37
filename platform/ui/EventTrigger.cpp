#include "platform/ui/EventTrigger.h"

namespace voralind {

void EventTrigger::AddListener(EventTriggerType type, Listener listener)
{
    _entries.emplace_back(type, std::move(listener));
}

void EventTrigger::RemoveAllListeners(EventTriggerType type)
{
    std::erase_if(_entries, [type](const auto& e) { return e.first == type; });
}

void EventTrigger::Fire(EventTriggerType type, const PointerEventData& data) const
{
    // A listener may add entries; run the ones there were when the event came.
    const auto snapshot = _entries;
    for (const auto& [t, listener] : snapshot) {
        if (t == type && listener) {
            listener(data);
        }
    }
}

} // namespace voralind
