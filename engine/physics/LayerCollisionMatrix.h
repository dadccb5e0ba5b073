#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Which of the 32 layers collide with which; symmetric, everything collides by default.
class LayerCollisionMatrix {
public:
    static constexpr int LayerCount = 32;

    LayerCollisionMatrix() { rows_.fill(~0u); }

    // Out-of-range layers are refused with a log line.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    bool Collides(int a, int b) const { return Valid(a) && Valid(b) && ((rows_[a] >> b) & 1u); }
    // The layers that `layer` collides with, as a mask.
    std::uint32_t MaskOf(int layer) const { return Valid(layer) ? rows_[layer] : 0u; }

    static bool Valid(int layer) { return layer >= 0 && layer < LayerCount; }

private:
    std::array<std::uint32_t, LayerCount> rows_;
};

}  // namespace engine
