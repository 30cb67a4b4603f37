// Event<Args...>: a list of listeners called in the order they were added.
// Listeners added or removed during a call take effect from the next call.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace voralind {

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint32_t;

    // Adds a listener; the id removes it again.
    ListenerId Add(Listener listener)
    {
        const ListenerId id = ++_lastId;
        _listeners.push_back({id, std::move(listener)});
        return id;
    }
    void Remove(ListenerId id) { std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; }); }
    void Clear() { _listeners.clear(); }
    bool Empty() const { return _listeners.empty(); }
    size_t Count() const { return _listeners.size(); }

    void Invoke(Args... args) const
    {
        const std::vector<Entry> snapshot = _listeners; // guards against changes during the call
        for (const Entry& e : snapshot) {
            e.listener(args...);
        }
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    std::vector<Entry> _listeners;
    ListenerId _lastId = 0;
};

} // namespace voralind
