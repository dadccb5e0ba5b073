/*
 * Holds a grid of per-layer weights in one flat vector, all zero at first. Both forms of at go
 * through Index, which does no range check, so callers must keep z, x and layer within the sizes
 * given at construction.
 */
#pragma once

#include <vector>

namespace engine {

// Splat weights indexed [z cell][x cell][layer], as terrains store them.
class AlphamapArray {
public:
    AlphamapArray() = default;
    AlphamapArray(int height, int width, int layers)
        : height_(height),
          width_(width),
          layers_(layers),
          weights_(static_cast<size_t>(height) * width * layers, 0.0f) {}

    int height() const { return height_; }
    int width() const { return width_; }
    int layers() const { return layers_; }
    float& at(int z, int x, int layer) { return weights_[Index(z, x, layer)]; }
    float at(int z, int x, int layer) const { return weights_[Index(z, x, layer)]; }
    bool empty() const { return weights_.empty(); }

private:
    size_t Index(int z, int x, int layer) const {
        // A cell's layers lie side by side, then cells along x, then rows of z. With width 4 and 3
        // layers, (1, 2, 1) is (1 * 4 + 2) * 3 + 1 = 19.
        return (static_cast<size_t>(z) * width_ + x) * layers_ + layer;
    }

    int height_ = 0;
    int width_ = 0;
    int layers_ = 0;
    std::vector<float> weights_;
};

}  // namespace engine
