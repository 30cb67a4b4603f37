// Time-sliced routines on C++20 coroutines. A routine is a function returning Routine
// that waits with co_await:
//
//   Routine Blink() {
//       co_await WaitSeconds(0.3f);            // game time; resumes on the first frame at or after it
//       co_await NextFrame();
//       co_await WaitUntil([this] { return _ready; });
//       co_await Fade();                       // runs another routine and waits for its end
//   }
//   StartRoutine(Blink());
//
// Routines are resumed once per frame, after every Update (ARCHITECTURE.md "One frame",
// step 4), by the engine that owns their component. They never read a wall clock.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace voralind {

class Component;
class Engine;

// Identifies a started routine; stays safe to use after the routine has ended.
struct RoutineHandle {
    uint64_t id = 0;
    bool IsValid() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

enum class RoutineWaitKind : int32_t { None = 0, NextFrame, Seconds, Until, Routine };

struct RoutineWait {
    RoutineWaitKind kind = RoutineWaitKind::None;
    int64_t frame = 0;              // NextFrame: the frame it was asked in
    double until = 0.0;             // Seconds: the game (or unscaled) time to reach
    bool unscaled = false;          // Seconds: against unscaled time
    std::function<bool()> predicate; // Until
    uint64_t routine = 0;           // Routine: the id waited for
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Engine* engine = nullptr;     // set when started
        Component* owner = nullptr;   // set when started
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const { return bool(_handle); }
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine starts it under the same owner and waits for its end.
    bool await_ready() const noexcept { return !_handle; }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

private:
    void Reset()
    {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }
    Handle _handle;
};

// Awaitables

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds = 0.0f;
    bool unscaled = false; // true: against unscaled time (ignores the time scale)
    explicit WaitSeconds(float s, bool realtime = false) : seconds(s), unscaled(realtime) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return !predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits for a routine started elsewhere to end (or be stopped).
struct WaitRoutine {
    RoutineHandle routine;
    explicit WaitRoutine(RoutineHandle r) : routine(r) {}
    bool await_ready() const;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

} // namespace voralind
