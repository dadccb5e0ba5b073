#pragma once

#include <functional>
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
    };

    SegmentIndex() = default;
    SegmentIndex(engine::Vector2 origin, float size, float cellSize);

    void Insert(int owner, const std::vector<engine::Vector3>& polyline);
    // Calls `visit` once per entry whose segment may lie within `radius` of (x, z) on the
    // ground plane; callers measure the real distance.
    void Visit(float x, float z, float radius,
               const std::function<void(const Entry&)>& visit) const;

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

}  // namespace city
