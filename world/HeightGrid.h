#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace city {

// Ground heights on a square grid of samples. Between samples the height is linear over the two
// triangles of each cell, split along the diagonal from (x, z) to (x + 1, z + 1): exactly the
// surface of the ground collider built from the same grid, so a lookup and a ray agree.
class HeightGrid {
public:
    HeightGrid() = default;
    // `resolution` samples per side (at least 2) over a square from `origin` (x, z) of `size` m.
    HeightGrid(engine::Vector2 origin, float size, int resolution);
    // The same with its samples, row by row (`resolution` squared of them).
    HeightGrid(engine::Vector2 origin, float size, int resolution, std::vector<float> samples);

    int resolution() const { return resolution_; }
    engine::Vector2 origin() const { return origin_; }
    float size() const { return size_; }
    float cellSize() const { return size_ / static_cast<float>(resolution_ - 1); }

    // World x, z of sample (i, k).
    engine::Vector2 SamplePosition(int i, int k) const;
    float Sample(int i, int k) const;
    void SetSample(int i, int k, float height);
    const std::vector<float>& samples() const { return heights_; }

    // Clamped to the grid outside it.
    float HeightAt(float x, float z) const;
    float MinHeight() const;
    float MaxHeight() const;

private:
    engine::Vector2 origin_;
    float size_ = 1.0f;
    int resolution_ = 2;
    std::vector<float> heights_ = std::vector<float>(4, 0.0f);
};

}  // namespace city
