#pragma once

#include <memory>

#include "engine/render/Cubemap.h"

namespace city {

// The reflection styles "renderer/cuberenderer0" ... that car bodies mirror: a few sky and
// studio gradients.
class ReflectionCubes {
public:
    static constexpr int kCount = 5;
    static constexpr int kSize = 32;

    // Style `n`; out-of-range styles log a line and give style 0.
    static std::shared_ptr<engine::Cubemap> Make(int n);
};

}  // namespace city
