#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "world/CityLayout.h"

namespace city {

// The parked cars: each its own object tagged "RigidKine" on a kinematic rigid body, so the
// player car can knock it loose (it then stops being kinematic).
class ParkedCarBuilder {
public:
    static constexpr float kMass = 1100.0f;

    static std::vector<engine::GameObject*> Build(const CityLayout& layout,
                                                  engine::Transform* parent);
};

}  // namespace city
