/*
 * Turns queued pointer events into one frame's touches and mouse state. Push only queues;
 * BeginFrame drops the fingers lifted in the last frame, takes events from the queue and rebuilds
 * the touches and mouse flags from the fingers. What is read between two calls therefore stays the
 * same, apart from the screen size and the user interface's flag. The free functions at the end
 * read the current engine's state and give zero or false when there is no engine.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace voralind {

// Also finds a finger lifted this frame, so down must be checked where it matters. The pointer is
// good only until _fingers next changes.
InputState::Finger* InputState::FindFinger(int id)
{
    for (Finger& f : _fingers) {
        if (f.id == id) {
            return &f;
        }
    }
    return nullptr;
}

// Plays the queue over a copy of the held fingers to learn which will still be down, and where. A
// finger held at (10, 10) with a queued Move to (20, 30) gets its Cancel at (20, 30); with a
// queued Up it gets none. The Cancels are pushed last because pushing while looping over _pending
// would break the loop.
void InputState::CancelHeldPointers()
{
    std::vector<std::pair<int, Vector2>> held;
    auto find = [&](int id) {
        return std::find_if(held.begin(), held.end(), [id](const auto& h) { return h.first == id; });
    };
    for (const Finger& f : _fingers) {
        if (f.down) {
            held.emplace_back(f.id, f.position);
        }
    }
    for (const PointerEvent& e : _pending) {
        auto it = find(e.fingerId);
        if (e.type == PointerEventType::Down && it == held.end()) {
            held.emplace_back(e.fingerId, e.position);
        } else if (it != held.end()) {
            if (e.type == PointerEventType::Move) {
                it->second = e.position;
            } else if (e.type != PointerEventType::Down) {
                held.erase(it);
            }
        }
    }
    for (const auto& [id, position] : held) {
        Push({PointerEventType::Cancel, id, position});
    }
}

void InputState::BeginFrame()
{
    // Fingers lifted last frame are gone now.
    std::erase_if(_fingers, [](const Finger& f) { return !f.down; });
    for (Finger& f : _fingers) {
        f.lastFramePosition = f.position;
    }

    std::vector<int> began;
    std::vector<int> ended;
    std::vector<int> canceled;
    while (!_pending.empty()) {
        const PointerEvent e = _pending.front();
        Finger* finger = FindFinger(e.fingerId);
        const bool changedThisFrame = std::count(began.begin(), began.end(), e.fingerId) > 0 ||
                                      std::count(ended.begin(), ended.end(), e.fingerId) > 0;
        // Tested before the pop, so the waiting event stays first in the queue, and the events
        // behind it, other fingers' too, wait with it. For a Down and Up queued together, this
        // frame shows Began and the next Ended.
        if ((e.type == PointerEventType::Down || e.type == PointerEventType::Up ||
             e.type == PointerEventType::Cancel) && changedThisFrame) {
            break; // the second change of a finger waits for the next frame
        }
        _pending.pop_front();
        switch (e.type) {
        case PointerEventType::Down:
            if (!finger) {
                _fingers.push_back({e.fingerId, e.position, e.position, true});
                began.push_back(e.fingerId);
            }
            break;
        case PointerEventType::Move:
            if (finger) {
                finger->position = e.position;
            }
            break;
        case PointerEventType::Up:
        case PointerEventType::Cancel:
            if (finger && finger->down) {
                finger->position = e.position;
                finger->down = false;
                (e.type == PointerEventType::Up ? ended : canceled).push_back(e.fingerId);
            }
            break;
        }
        // Followed even without a press, so a hovering mouse has a position.
        if (e.fingerId == 0) {
            _pointer = e.position;
        }
    }

    _touches.clear();
    for (const Finger& f : _fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        const bool isNew = std::count(began.begin(), began.end(), f.id) > 0;
        t.deltaPosition = isNew ? Vector2(0.0f) : f.position - f.lastFramePosition;
        // Canceled comes first because a cancelled finger is also no longer down.
        if (std::count(canceled.begin(), canceled.end(), f.id) > 0) {
            t.phase = TouchPhase::Canceled;
        } else if (!f.down) {
            t.phase = TouchPhase::Ended;
        } else if (isNew) {
            t.phase = TouchPhase::Began;
        } else {
            t.phase = glm::length(t.deltaPosition) > 0.0f ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        _touches.push_back(t);
    }

    const Finger* primary = FindFinger(0);
    // Compared with the last frame: a new press sets held and down, while a release or a Cancel
    // sets up alone.
    const bool wasHeld = _mouseHeld;
    _mouseHeld = primary && primary->down;
    _mouseDown = _mouseHeld && !wasHeld;
    _mouseUp = wasHeld && !_mouseHeld;
    _pointerOverUI = false;
}

namespace {
const InputState* Current()
{
    Engine* engine = Engine::Current();
    return engine ? &engine->Input() : nullptr;
}
} // namespace

int Input::TouchCount() { return Current() ? Current()->TouchCount() : 0; }
Touch Input::GetTouch(int index) { return Current() ? Current()->GetTouch(index) : Touch{}; }
bool Input::GetMouseButtonDown(int button) { return Current() && Current()->GetMouseButtonDown(button); }
bool Input::GetMouseButton(int button) { return Current() && Current()->GetMouseButton(button); }
bool Input::GetMouseButtonUp(int button) { return Current() && Current()->GetMouseButtonUp(button); }
Vector2 Input::MousePosition() { return Current() ? Current()->MousePosition() : Vector2(0.0f); }
bool Input::IsPointerOverUI() { return Current() && Current()->IsPointerOverUI(); }

int Screen::Width() { return Current() ? int(Current()->ScreenSize().x) : 0; }
int Screen::Height() { return Current() ? int(Current()->ScreenSize().y) : 0; }

} // namespace voralind
