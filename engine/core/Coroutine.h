#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// Waits a coroutine can `co_await`. Scaled waits stop while the time scale is 0.
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};
struct WaitForFixedUpdate {};
struct WaitForEndOfFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

// A timed sequence run by a Behaviour (StartCoroutine). It runs at once up to its first wait
// and is resumed by the runtime when the wait is over; it stops with its owner.
class Coroutine {
public:
    enum class WaitKind { None, Seconds, SecondsRealtime, NextFrame, FixedUpdate, EndOfFrame, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;
        int frame = 0;               // frame in which the wait began
        unsigned long long tick = 0; // scheduler pass in which the wait began
        bool childFresh = false;     // the awaited child has not run its first segment yet
        std::function<bool()> condition;
        std::coroutine_handle<promise_type> child;

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForFixedUpdate);
        std::suspend_always await_transform(WaitForEndOfFrame);
        std::suspend_always await_transform(WaitUntil w);
        // Awaiting another coroutine runs it to its end before this one goes on.
        std::suspend_always await_transform(Coroutine child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle handle) : handle_(handle) {}
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    // Hands the frame over to whoever runs it.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

}  // namespace engine
