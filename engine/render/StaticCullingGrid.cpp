/*
 * Sorts unmoving renderers into square cells on x and z, each with a box and layer mask covering
 * its members, so one test can skip a whole cell. The state is static, and cells_ and homes_ must
 * change together: homes_ tells Remove which cell holds a renderer.
 */
#include "engine/render/StaticCullingGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/CullingView.h"
#include "engine/render/Renderer.h"

namespace engine {

std::int64_t StaticCullingGrid::KeyOf(const Bounds& bounds) {
    const auto cell = [](float at) {
        // Without the mask, the sign bits of a negative z cell such as -1 would overwrite the x
        // half of the key.
        return static_cast<std::int64_t>(std::floor(at / cellSize_)) & 0xffffffff;
    };
    return (cell(bounds.center.x) << 32) | cell(bounds.center.z);
}

void StaticCullingGrid::SetCellSize(float metres) {
    // Written as a negation so that NaN is refused too.
    if (!(metres > 0.0f) || metres == cellSize_) return;
    // Copied out first, because Add refills both maps using the new size.
    std::vector<Renderer*> members;
    for (const auto& [renderer, key] : homes_) members.push_back(const_cast<Renderer*>(renderer));
    cells_.clear();
    homes_.clear();
    cellSize_ = metres;
    for (Renderer* renderer : members) Add(renderer);
}

void StaticCullingGrid::Add(Renderer* renderer) {
    if (homes_.contains(renderer)) return;
    const Bounds bounds = renderer->bounds();
    const std::int64_t key = KeyOf(bounds);
    Cell& cell = cells_[key];
    // Layers stay set in an emptied cell, so only a new cell takes the bounds as its box.
    if (cell.members.empty() && cell.layers == 0) {
        cell.box = bounds;
    } else {
        cell.box.Encapsulate(bounds);
    }
    cell.layers |= 1u << renderer->gameObject()->layer();
    cell.members.push_back({renderer, bounds});
    homes_.emplace(renderer, key);
}

// A cell keeps its box and layers when members leave: it may be tested for nothing, never
// skipped wrongly.
void StaticCullingGrid::Remove(Renderer* renderer) {
    const auto home = homes_.find(renderer);
    if (home == homes_.end()) return;
    std::vector<Member>& members = cells_[home->second].members;
    std::erase_if(members, [renderer](const Member& m) { return m.renderer == renderer; });
    homes_.erase(home);
}

void StaticCullingGrid::ForEachCandidate(
    const CullingView& view, const std::function<void(const Renderer&, const Bounds&)>& visit) {
    // The callback must not add or remove renderers, which would upset these loops.
    for (const auto& [key, cell] : cells_) {
        if (cell.members.empty() || !view.MaySee(cell.box, cell.layers)) continue;
        for (const Member& member : cell.members) visit(*member.renderer, member.bounds);
    }
}

}  // namespace engine
