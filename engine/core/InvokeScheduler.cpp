/*
 * Keeps delayed calls in a map sorted by due time and then by a growing number, so RunDue only
 * ever looks at the first entry. An entry leaves the map before its call runs, so Cancel also
 * checks the running call and flags it to stop its repeat.
 */
#include "engine/core/InvokeScheduler.h"

#include <iterator>

namespace engine {

void InvokeScheduler::Schedule(Behaviour* owner, std::string name, double due, float repeatRate,
                               std::function<void()> call) {
    // `owned` records that an owner was given, so a null Ref later means a destroyed owner rather
    // than a call that never had one.
    Entry entry{owner, owner != nullptr, std::move(name), repeatRate, std::move(call)};
    entries_.emplace(Key{due, ++sequence_}, std::move(entry));
}

void InvokeScheduler::Cancel(const Behaviour* owner) {
    std::erase_if(entries_, [owner](const auto& e) { return e.second.owner.get() == owner; });
    if (runningOwner_ == owner) runningCancelled_ = true;
}

void InvokeScheduler::Cancel(const Behaviour* owner, std::string_view name) {
    std::erase_if(entries_, [owner, name](const auto& e) {
        return e.second.owner.get() == owner && e.second.name == name;
    });
    if (runningOwner_ == owner && runningName_ == name) runningCancelled_ = true;
}

bool InvokeScheduler::IsScheduled(const Behaviour* owner) const {
    for (const auto& [key, entry] : entries_) {
        if (entry.owner.get() == owner) return true;
    }
    return false;
}

bool InvokeScheduler::IsScheduled(const Behaviour* owner, std::string_view name) const {
    for (const auto& [key, entry] : entries_) {
        if (entry.owner.get() == owner && entry.name == name) return true;
    }
    return false;
}

void InvokeScheduler::RunDue(double now) {
    while (!entries_.empty() && entries_.begin()->first.first <= now) {
        auto node = entries_.extract(entries_.begin());
        Entry& entry = node.mapped();
        if (entry.owned && !entry.owner) continue;
        runningOwner_ = entry.owner.get();
        runningName_ = entry.name;
        runningCancelled_ = false;
        entry.call();
        runningOwner_ = nullptr;
        const bool repeat = entry.repeatRate > 0.0f && !runningCancelled_ && (!entry.owned || entry.owner);
        if (repeat) {
            // Repeats count from the old due time, not from `now`: due at 1.0 with a rate of 0.5,
            // a run at 2.1 fires for 1.0, 1.5 and 2.0.
            node.key() = Key{node.key().first + entry.repeatRate, ++sequence_};
            entries_.insert(std::move(node));
        }
    }
}

}  // namespace engine
