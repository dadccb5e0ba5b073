#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

// The behaviours that receive one per-frame callback, in execution order then creation order.
// Joining takes effect at the next Merge (the start of a frame), so a behaviour enabled during a
// frame gets its Start before its first callback; leaving takes effect at once.
class CallbackList {
public:
    explicit CallbackList(int slot) : slot_(slot) {}

    void Add(Behaviour* behaviour, int executionOrder, std::uint64_t sequence);
    void Remove(Behaviour* behaviour);
    void Merge();
    std::size_t size() const { return entries_.size(); }

    template <class F>
    void ForEach(F&& call) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (Behaviour* b = entries_[i].behaviour) call(b);
        }
        if (holes_) Compact();
    }

private:
    struct Entry {
        Behaviour* behaviour;
        int order;
        std::uint64_t sequence;
        bool operator<(const Entry& o) const {
            return order != o.order ? order < o.order : sequence < o.sequence;
        }
    };
    static constexpr int kPending = -2;
    static constexpr int kAbsent = -1;

    void Compact();
    void Reindex();
    int& SlotOf(Behaviour* behaviour) const;

    int slot_;
    bool holes_ = false;
    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
};

}  // namespace engine
