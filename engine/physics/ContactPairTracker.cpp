/*
 * Compares this step's touching pairs with the last step's by walking two sorted lists side by
 * side. The new list then becomes the stored one, which stays sorted and free of duplicates for
 * the next merge and for the binary search in IsTouching.
 */
#include "engine/physics/ContactPairTracker.h"

#include <algorithm>

namespace engine {

std::vector<ContactPairTracker::Change> ContactPairTracker::Update(
    std::vector<ColliderPair> touching) {
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());

    std::vector<Change> changes;
    changes.reserve(touching.size() + previous_.size());
    auto now = touching.begin();
    auto before = previous_.begin();
    while (now != touching.end() || before != previous_.end()) {
        // The smaller pair exists in one list only. With {1,2}, {1,3} before and {1,3}, {2,4} now,
        // the result is exit, stay, enter.
        if (before == previous_.end() || (now != touching.end() && *now < *before)) {
            changes.push_back({*now++, Phase::Enter});
        } else if (now == touching.end() || *before < *now) {
            changes.push_back({*before++, Phase::Exit});
        } else {
            changes.push_back({*now, Phase::Stay});
            ++now;
            ++before;
        }
    }
    previous_ = std::move(touching);
    return changes;
}

void ContactPairTracker::Forget(std::uint64_t id) {
    // Erasing keeps the remaining pairs in order, so no new sort is needed.
    std::erase_if(previous_,
                  [id](const ColliderPair& p) { return p.first == id || p.second == id; });
}

bool ContactPairTracker::IsTouching(const ColliderPair& pair) const {
    return std::binary_search(previous_.begin(), previous_.end(), pair);
}

}  // namespace engine
