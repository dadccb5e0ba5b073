#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AITargetContainer;

// The suspect's whole waypoint network, district by district, on "ArrestAllContainers".
class AITargetAllContainer : public engine::Component {
public:
    // A next waypoint more than this far off the car's heading is passed over (degrees).
    static constexpr float turnLimit = 100.0f;

    std::vector<engine::Ref<AITargetContainer>> AllContainers;

    // The first waypoint of a chase: in the district whose centre is nearest to the car.
    engine::Transform* GetCloseCheckpoint(const engine::Transform& carFrom) const;
    // The waypoint after `t` for the car, drawn among t's connections.
    engine::Transform* GetNextCheckpoint(engine::Transform* t,
                                         const engine::Transform& carFrom) const;
};
