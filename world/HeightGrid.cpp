/*
 * Square grid of height samples with a lookup that interpolates between them. Samples lie on the
 * cell corners, so n samples per side span n - 1 cells and at least two are needed. Reads clamp to
 * the edge, and writes outside are dropped.
 */
#include "world/HeightGrid.h"

#include <algorithm>
#include <cmath>

namespace city {

HeightGrid::HeightGrid(engine::Vector2 origin, float size, int resolution)
    : origin_(origin),
      size_(size > 0.0f ? size : 1.0f),
      resolution_(std::max(resolution, 2)),
      heights_(static_cast<size_t>(resolution_) * resolution_, 0.0f) {}

HeightGrid::HeightGrid(engine::Vector2 origin, float size, int resolution, std::vector<float> samples)
    : HeightGrid(origin, size, resolution) {
    // Samples of the wrong count are ignored, leaving a flat grid at height 0.
    if (samples.size() == heights_.size()) heights_ = std::move(samples);
}

engine::Vector2 HeightGrid::SamplePosition(int i, int k) const {
    return {origin_.x + i * cellSize(), origin_.y + k * cellSize()};
}

float HeightGrid::Sample(int i, int k) const {
    i = std::clamp(i, 0, resolution_ - 1);
    k = std::clamp(k, 0, resolution_ - 1);
    return heights_[static_cast<size_t>(k) * resolution_ + i];
}

void HeightGrid::SetSample(int i, int k, float height) {
    if (i < 0 || k < 0 || i >= resolution_ || k >= resolution_) return;
    heights_[static_cast<size_t>(k) * resolution_ + i] = height;
}

float HeightGrid::HeightAt(float x, float z) const {
    const float last = static_cast<float>(resolution_ - 1);
    const float gx = std::clamp((x - origin_.x) / cellSize(), 0.0f, last);
    const float gz = std::clamp((z - origin_.y) / cellSize(), 0.0f, last);
    // At the far edge gx equals last; stopping one cell earlier gives fx = 1 and keeps i + 1 on
    // the grid.
    const int i = std::min(static_cast<int>(gx), resolution_ - 2);
    const int k = std::min(static_cast<int>(gz), resolution_ - 2);
    const float fx = gx - i, fz = gz - k;
    const float h00 = Sample(i, k), h10 = Sample(i + 1, k);
    const float h01 = Sample(i, k + 1), h11 = Sample(i + 1, k + 1);
    // Example: corners h00 = 0, h10 = 2, h11 = 8 with fx = 0.75, fz = 0.25 give 0 + 0.75 * 2 +
    // 0.25 * 6 = 3. Both formulas agree on the diagonal, so the surface has no step there.
    if (fx >= fz) return h00 + fx * (h10 - h00) + fz * (h11 - h10);
    return h00 + fz * (h01 - h00) + fx * (h11 - h01);
}

float HeightGrid::MinHeight() const {
    return *std::min_element(heights_.begin(), heights_.end());
}

float HeightGrid::MaxHeight() const {
    return *std::max_element(heights_.begin(), heights_.end());
}

}  // namespace city
