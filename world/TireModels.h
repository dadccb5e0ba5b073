#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace city {

// The tyre models "tire/Tire0" ... : a tyre with its rim, one metre in radius with the axle
// along x and the rim's face towards -x (a left wheel); a car's wheel model scales it to the
// wheel's radius and mirrors it for the right side.
class TireModels {
public:
    static constexpr int kCount = 6;

    // Tyre `n` (0..kCount - 1); others log a line and give tyre 0.
    static engine::GameObject* Build(int n, engine::Transform* parent = nullptr);
    static std::shared_ptr<engine::Mesh> Mesh(int n);
    // Shared by every tyre: the garage's colour presets change their own copies.
    static std::shared_ptr<engine::Material> Material();
};

}  // namespace city
