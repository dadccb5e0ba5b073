#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {

// Runs the coroutines of all behaviours. A wait begun during a pass is looked at from the next
// pass on, so a zero-second wait still lasts until the next frame, as a frame-stepped sequence
// expects.
class CoroutineScheduler {
public:
    enum class Phase { AfterUpdate, AfterFixedStep, EndOfFrame };

    CoroutineScheduler() = default;
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;
    ~CoroutineScheduler();

    static unsigned long long currentTick() { return tick_; }

    std::uint64_t Start(Behaviour* owner, Coroutine routine);
    void Stop(std::uint64_t id);
    void StopAll(const Behaviour* owner);
    void Run(Phase phase);
    std::size_t size() const { return running_.size(); }

private:
    struct Running {
        Ref<Behaviour> owner;
        Coroutine::Handle root;
        std::uint64_t id;
        bool stopped = false;
    };

    static bool Ready(const Coroutine::promise_type& p, Phase phase, unsigned long long passTick);
    static void RunSegment(Coroutine::Handle h);
    static void Advance(Coroutine::Handle root, Phase phase, unsigned long long passTick);
    void Compact();

    static inline unsigned long long tick_ = 0;
    std::vector<Running> running_;
    std::uint64_t nextId_ = 0;
    int depth_ = 0;
};

}  // namespace engine
