/*
 * Keeps a sorted list that can change while it is being walked. Each behaviour stores its own
 * position for this list, so leaving needs no search of the sorted entries: it blanks the entry
 * and marks a hole. Newcomers wait in a second list until Merge sorts them in and renumbers the
 * positions.
 */
#include "engine/core/CallbackList.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Behaviour.h"

namespace engine {

int& CallbackList::SlotOf(Behaviour* behaviour) const { return behaviour->listSlots_[slot_]; }

void CallbackList::Add(Behaviour* behaviour, int executionOrder, std::uint64_t sequence) {
    if (SlotOf(behaviour) != kAbsent) return;
    pending_.push_back({behaviour, executionOrder, sequence});
    SlotOf(behaviour) = kPending;
}

void CallbackList::Remove(Behaviour* behaviour) {
    int& slot = SlotOf(behaviour);
    if (slot == kPending) {
        std::erase_if(pending_, [behaviour](const Entry& e) { return e.behaviour == behaviour; });
    } else if (slot >= 0) {
        // Erasing here would shift later entries under a running ForEach and make their stored
        // positions wrong.
        entries_[static_cast<std::size_t>(slot)].behaviour = nullptr;
        holes_ = true;
    }
    slot = kAbsent;
}

void CallbackList::Merge() {
    if (pending_.empty()) {
        if (holes_) Compact();
        return;
    }
    if (holes_) std::erase_if(entries_, [](const Entry& e) { return e.behaviour == nullptr; });
    holes_ = false;
    std::stable_sort(pending_.begin(), pending_.end());
    std::vector<Entry> merged;
    merged.reserve(entries_.size() + pending_.size());
    // Both inputs must be sorted and free of null entries, since Reindex dereferences each
    // behaviour.
    std::merge(entries_.begin(), entries_.end(), pending_.begin(), pending_.end(),
               std::back_inserter(merged));
    entries_ = std::move(merged);
    pending_.clear();
    Reindex();
}

void CallbackList::Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.behaviour == nullptr; });
    holes_ = false;
    Reindex();
}

void CallbackList::Reindex() {
    for (std::size_t i = 0; i < entries_.size(); ++i) SlotOf(entries_[i].behaviour) = static_cast<int>(i);
}

}  // namespace engine
