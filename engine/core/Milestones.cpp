/*
 * Records named moments with the time and instructions since a common start. Enable creates the
 * one Clock that holds the starting values and the list; until then Mark does nothing and
 * moments() is empty.
 */
#include "engine/core/Milestones.h"

#include <chrono>
#include <memory>

#include "engine/core/InstructionCounter.h"

namespace engine {

namespace {

// Members are initialised in the order written, so `first` must stay below `counter`, which it
// reads.
struct Clock {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    InstructionCounter counter;
    std::optional<long long> first = counter.Read();
    std::vector<Milestones::Moment> moments;
};

std::unique_ptr<Clock>& clock() {
    static std::unique_ptr<Clock> instance;
    return instance;
}

}  // namespace

void Milestones::Enable() {
    // A repeated call keeps the original start and the moments recorded so far.
    if (!clock()) clock() = std::make_unique<Clock>();
}

bool Milestones::enabled() {
    return clock() != nullptr;
}

void Milestones::Mark(std::string_view name) {
    Clock* c = clock().get();
    if (!c) return;
    const std::chrono::duration<double> since = std::chrono::steady_clock::now() - c->start;
    c->moments.push_back({std::string(name), since.count(), Instructions()});
}

const std::vector<Milestones::Moment>& Milestones::moments() {
    static const std::vector<Moment> none;
    return clock() ? clock()->moments : none;
}

std::optional<long long> Milestones::Instructions() {
    const Clock* c = clock().get();
    if (!c || !c->first) return std::nullopt;
    const std::optional<long long> now = c->counter.Read();
    if (!now) return std::nullopt;
    // The counter is already running when `first` is read, so that reading is subtracted: 500 then
    // and 2500 now gives 2000.
    return *now - *c->first;
}

std::string Milestones::counterMissing() {
    const Clock* c = clock().get();
    if (!c) return "not enabled";
    return c->counter.available() ? std::string() : "perf_event_open: " + c->counter.why();
}

}  // namespace engine
