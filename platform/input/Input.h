// Touch and pointer input for one frame. Screen coordinates are pixels with the origin
// at the bottom left, y up. The host (or a test's ScriptedInput) pushes raw pointer
// events; at the start of each frame the engine turns them into touches with phases
// and per-frame position changes. Touch 0 doubles as the primary mouse button, so
// every touch-driven stage plays with a mouse.
#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace voralind {

enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f}; // change since the last frame
};

enum class PointerEventType : int32_t { Down = 0, Move = 1, Up = 2, Cancel = 3 };

struct PointerEvent {
    PointerEventType type = PointerEventType::Move;
    int fingerId = 0;
    Vector2 position{0.0f};
};

// The engine's input for the current frame. One per engine.
class InputState {
public:
    // Host side: queue an event for the next frame.
    void Push(const PointerEvent& e) { _pending.push_back(e); }
    // Cancels every finger that is down (or will be, once the queued events are taken):
    // the game goes to the background and the touches in progress end there.
    void CancelHeldPointers();
    // Engine side: consume queued events into this frame's touches. A press and its
    // release queued for the same frame are spread over two frames, so every press
    // is seen as Began before it is seen as Ended.
    void BeginFrame();

    int TouchCount() const { return int(_touches.size()); }
    const Touch& GetTouch(int index) const { return _touches.at(size_t(index)); }
    const std::vector<Touch>& Touches() const { return _touches; }

    bool GetMouseButtonDown(int button) const { return button == 0 && _mouseDown; }
    bool GetMouseButton(int button) const { return button == 0 && _mouseHeld; }
    bool GetMouseButtonUp(int button) const { return button == 0 && _mouseUp; }
    Vector2 MousePosition() const { return _pointer; }

    // Set by the user interface when it takes the pointer this frame.
    bool IsPointerOverUI() const { return _pointerOverUI; }
    void SetPointerOverUI(bool over) { _pointerOverUI = over; }

    Vector2 ScreenSize() const { return _screenSize; }
    void SetScreenSize(Vector2 size) { _screenSize = size; }

private:
    struct Finger {
        int id = 0;
        Vector2 position{0.0f};
        Vector2 lastFramePosition{0.0f};
        bool down = false;
    };
    Finger* FindFinger(int id);

    std::deque<PointerEvent> _pending;
    std::vector<Finger> _fingers; // fingers down (or released this frame)
    std::vector<Touch> _touches;
    Vector2 _pointer{0.0f};
    Vector2 _screenSize{540.0f, 960.0f};
    bool _mouseDown = false;
    bool _mouseHeld = false;
    bool _mouseUp = false;
    bool _pointerOverUI = false;
};

// The current engine's input, as the game reads it.
namespace Input {
int TouchCount();
Touch GetTouch(int index);
bool GetMouseButtonDown(int button);
bool GetMouseButton(int button);
bool GetMouseButtonUp(int button);
Vector2 MousePosition();
bool IsPointerOverUI();
} // namespace Input

namespace Screen {
int Width();
int Height();
} // namespace Screen

} // namespace voralind
