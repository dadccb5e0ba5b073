/*
 * Owns the frames of running coroutines and resumes them in passes, one per phase. Start runs a
 * routine to its first wait; later each Run follows the chain of awaited children to the innermost
 * one and resumes it if its wait is over. Stopping only sets a flag, and Compact frees the frames
 * once no coroutine code is on the stack, which depth_ tracks.
 */
#include "engine/core/CoroutineScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

namespace {

// A parent frame does not own the child it awaits, so a stopped chain is torn down leaf first.
void DestroyChain(Coroutine::Handle root) {
    std::vector<Coroutine::Handle> chain{root};
    while (chain.back().promise().child) chain.push_back(chain.back().promise().child);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}

}  // namespace

CoroutineScheduler::~CoroutineScheduler() {
    for (Running& r : running_) DestroyChain(r.root);
}

std::uint64_t CoroutineScheduler::Start(Behaviour* owner, Coroutine routine) {
    Coroutine::Handle root = routine.Release();
    // 0 means nothing was started; real ids begin at 1.
    if (!root) return 0;
    const std::uint64_t id = ++nextId_;
    running_.push_back({owner, root, id});
    // While depth_ is above zero, a Stop made from inside the routine only flags it, so its frame
    // is not destroyed while it executes.
    ++depth_;
    RunSegment(root);
    --depth_;
    if (root.done() && depth_ == 0) Compact();
    return id;
}

void CoroutineScheduler::Stop(std::uint64_t id) {
    for (Running& r : running_) {
        if (r.id == id) r.stopped = true;
    }
    if (depth_ == 0) Compact();
}

void CoroutineScheduler::StopAll(const Behaviour* owner) {
    for (Running& r : running_) {
        if (r.owner.get() == owner) r.stopped = true;
    }
    if (depth_ == 0) Compact();
}

bool CoroutineScheduler::Ready(const Coroutine::promise_type& p, Phase phase,
                               unsigned long long passTick) {
    // A wait begun during pass 7 carries tick 7 and is refused there; pass 8 is the first that may
    // end it.
    if (p.tick >= passTick) return false;
    using W = Coroutine::WaitKind;
    switch (phase) {
        case Phase::AfterFixedStep: return p.wait == W::FixedUpdate;
        case Phase::EndOfFrame: return p.wait == W::EndOfFrame;
        case Phase::AfterUpdate: break;
    }
    switch (p.wait) {
        case W::None: return true;
        case W::NextFrame: return Time::frameCount() > p.frame;
        case W::Seconds: return Time::timeAsDouble() >= p.until;
        case W::SecondsRealtime: return Time::unscaledTimeAsDouble() >= p.until;
        case W::Until: return !p.condition || p.condition();
        default: return false;
    }
}

// Resumes `h` and runs every child it starts awaiting through its first segment, so awaiting
// a coroutine begins it at once.
void CoroutineScheduler::RunSegment(Coroutine::Handle h) {
    h.resume();
    while (!h.done() && h.promise().wait == Coroutine::WaitKind::Child && h.promise().childFresh) {
        h.promise().childFresh = false;
        Coroutine::Handle child = h.promise().child;
        RunSegment(child);
        // The child is waiting, so its parent stays suspended and Advance will reach the child
        // through the chain. A child that finished at once is destroyed and the parent goes
        // straight on.
        if (!child.done()) return;
        child.destroy();
        h.promise().child = {};
        h.resume();
    }
}

void CoroutineScheduler::Advance(Coroutine::Handle root, Phase phase, unsigned long long passTick) {
    std::vector<Coroutine::Handle> chain{root};
    while (chain.back().promise().wait == Coroutine::WaitKind::Child && chain.back().promise().child) {
        chain.push_back(chain.back().promise().child);
    }
    // Only the innermost coroutine has a wait of its own to test; those above it wait for their
    // child.
    if (!Ready(chain.back().promise(), phase, passTick)) return;
    RunSegment(chain.back());
    // A finished child hands control back to its parent in the same pass.
    while (chain.size() > 1 && chain.back().done()) {
        chain.back().destroy();
        chain.pop_back();
        chain.back().promise().child = {};
        RunSegment(chain.back());
    }
}

void CoroutineScheduler::Run(Phase phase) {
    const unsigned long long passTick = ++tick_;
    ++depth_;
    // The count is fixed up front: a routine started during this pass has already run its first
    // segment in Start and is left for the next pass.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Running& r = running_[i];
        if (r.stopped || r.root.done()) continue;
        if (!r.owner) {
            r.stopped = true;
            continue;
        }
        // The handle is copied because resumed code may start another coroutine, and the growing
        // vector would leave `r` dangling.
        const Coroutine::Handle root = r.root;
        Advance(root, phase, passTick);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void CoroutineScheduler::Compact() {
    std::erase_if(running_, [](Running& r) {
        const bool finished = r.stopped || r.root.done() || !r.owner;
        if (finished) DestroyChain(r.root);
        return finished;
    });
}

}  // namespace engine
