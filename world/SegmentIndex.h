#pragma once

#include <algorithm>
#include <vector>

#include "engine/math/Vector3.h"

namespace city {

// A uniform grid over the ground plane that finds polyline segments near a point without
// scanning the whole city. Each entry names its polyline (an owner id) and a segment of it.
// Queries keep visit marks, so one index serves one thread (the game's main thread).
class SegmentIndex {
public:
    struct Entry {
        int owner = 0;
        int segment = 0;
        // The segment's bounds on the ground.
        float minX = 0.0f, minZ = 0.0f, maxX = 0.0f, maxZ = 0.0f;

        // The squared distance from (x, z) to the bounds: never more than to the segment
        // itself, so a segment can be passed over without its points being read.
        float GapSquared(float x, float z) const {
            const float gx = std::max(std::max(minX - x, x - maxX), 0.0f);
            const float gz = std::max(std::max(minZ - z, z - maxZ), 0.0f);
            return gx * gx + gz * gz;
        }
    };
    // What a gap measured from the bounds may exceed the same distance measured from the
    // segment by, through rounding, anywhere in a city a few kilometres across (m).
    static constexpr float gapSlack = 0.05f;

    SegmentIndex() = default;
    SegmentIndex(engine::Vector2 origin, float size, float cellSize);

    void Insert(int owner, const std::vector<engine::Vector3>& polyline);
    // Calls `visit` once per entry whose segment may lie within `radius` of (x, z) on the
    // ground plane; callers measure the real distance.
    template <class Visitor>
    void Visit(float x, float z, float radius, Visitor&& visit) const;

private:
    int CellOf(float v, float origin) const;

    engine::Vector2 origin_;
    float cellSize_ = 50.0f;
    int count_ = 0;
    std::vector<Entry> entries_;
    std::vector<std::vector<int>> cells_;  // entry indices
    // Visit stamps, so a segment spanning several cells is reported once per query.
    mutable std::vector<unsigned> seen_;
    mutable unsigned stamp_ = 0;
};

// In the header, so the callers' visitors are inlined: lane look-ups run it thousands of times
// a second.
template <class Visitor>
void SegmentIndex::Visit(float x, float z, float radius, Visitor&& visit) const {
    if (cells_.empty()) return;
    ++stamp_;
    const int x0 = CellOf(x - radius, origin_.x), x1 = CellOf(x + radius, origin_.x);
    const int z0 = CellOf(z - radius, origin_.y), z1 = CellOf(z + radius, origin_.y);
    for (int cz = z0; cz <= z1; ++cz) {
        for (int cx = x0; cx <= x1; ++cx) {
            for (int index : cells_[static_cast<size_t>(cz) * count_ + cx]) {
                if (seen_[index] == stamp_) continue;
                seen_[index] = stamp_;
                visit(entries_[index]);
            }
        }
    }
}

}  // namespace city
