#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/render/Bounds.h"

namespace engine {

class CullingView;
class Renderer;

// The renderers that promise never to move (Renderer::SetStaticCulling), sorted into square
// ground cells with their bounds worked out once, so a camera tests a cell's box before any of
// its renderers: a city of thousands of static batches costs a few hundred box tests a frame.
class StaticCullingGrid {
public:
    static constexpr float kDefaultCellSize = 100.0f;

    // Metres along a cell's side; the members are sorted anew.
    static void SetCellSize(float metres);
    static float cellSize() { return cellSize_; }

    static void Add(Renderer* renderer);
    static void Remove(Renderer* renderer);
    static std::size_t size() { return homes_.size(); }

    // Every member in a cell the view may see, with its bounds.
    static void ForEachCandidate(const CullingView& view,
                                 const std::function<void(const Renderer&, const Bounds&)>& visit);

private:
    struct Member {
        Renderer* renderer;
        Bounds bounds;
    };
    struct Cell {
        Bounds box;
        std::uint32_t layers = 0;
        std::vector<Member> members;
    };
    static std::int64_t KeyOf(const Bounds& bounds);

    static inline float cellSize_ = kDefaultCellSize;
    static inline std::unordered_map<std::int64_t, Cell> cells_;
    static inline std::unordered_map<const Renderer*, std::int64_t> homes_;
};

}  // namespace engine
