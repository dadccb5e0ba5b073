/*
 * Turns each co_await into a record in the coroutine's promise: the kind of wait, when it began
 * and what ends it. The coroutine then always suspends, and CoroutineScheduler reads the record to
 * decide when to resume it. A Coroutine object owns its frame until Release hands it on.
 */
#include "engine/core/Coroutine.h"

#include <exception>

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

std::suspend_always Begin(Coroutine::promise_type& p, Coroutine::WaitKind kind) {
    p.wait = kind;
    p.frame = Time::frameCount();
    p.tick = CoroutineScheduler::currentTick();
    return {};
}

}  // namespace

void Coroutine::promise_type::unhandled_exception() {
    Debug::LogError("a coroutine threw an exception; the game cannot go on");
    std::terminate();
}

std::suspend_always Coroutine::promise_type::await_transform(WaitForSeconds w) {
    // The deadline is absolute: a wait of 2 seconds begun at 10.5 ends once the scaled time
    // reaches 12.5.
    until = Time::timeAsDouble() + w.seconds;
    return Begin(*this, WaitKind::Seconds);
}

std::suspend_always Coroutine::promise_type::await_transform(WaitForSecondsRealtime w) {
    until = Time::unscaledTimeAsDouble() + w.seconds;
    return Begin(*this, WaitKind::SecondsRealtime);
}

std::suspend_always Coroutine::promise_type::await_transform(NextFrame) {
    return Begin(*this, WaitKind::NextFrame);
}

std::suspend_always Coroutine::promise_type::await_transform(WaitForFixedUpdate) {
    return Begin(*this, WaitKind::FixedUpdate);
}

std::suspend_always Coroutine::promise_type::await_transform(WaitForEndOfFrame) {
    return Begin(*this, WaitKind::EndOfFrame);
}

std::suspend_always Coroutine::promise_type::await_transform(WaitUntil w) {
    condition = std::move(w.condition);
    return Begin(*this, WaitKind::Until);
}

std::suspend_always Coroutine::promise_type::await_transform(Coroutine c) {
    // The child's frame leaves its wrapper here, so the scheduler must destroy it. An empty
    // coroutine has nothing to run and becomes a wait for the next frame.
    child = c.Release();
    childFresh = static_cast<bool>(child);
    return Begin(*this, child ? WaitKind::Child : WaitKind::NextFrame);
}

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        // The frame held so far is destroyed first, or it would leak when the handle is replaced.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (handle_) handle_.destroy();
}

}  // namespace engine
