#pragma once

#include <compare>
#include <cstdint>
#include <vector>

namespace engine {

// Two colliders by their physics ids, the smaller first, so a pair has one key.
struct ColliderPair {
    std::uint64_t first = 0;
    std::uint64_t second = 0;

    static ColliderPair Of(std::uint64_t a, std::uint64_t b) {
        return a < b ? ColliderPair{a, b} : ColliderPair{b, a};
    }
    auto operator<=>(const ColliderPair&) const = default;
};

// Turns the set of touching pairs of each step into enter, stay and exit changes. Changes come
// sorted by pair, so callbacks run in the same order on every run.
class ContactPairTracker {
public:
    enum class Phase { Enter, Stay, Exit };
    struct Change {
        ColliderPair pair;
        Phase phase;
    };

    // `touching` may hold duplicates and come in any order.
    std::vector<Change> Update(std::vector<ColliderPair> touching);
    // Drops every pair of a collider that left the world; it gets no exit.
    void Forget(std::uint64_t id);
    bool IsTouching(const ColliderPair& pair) const;

private:
    std::vector<ColliderPair> previous_;
};

}  // namespace engine
