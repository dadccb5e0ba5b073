#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The waypoints of one district, and the object whose position stands for the district.
class AITargetContainer : public engine::Component {
public:
    // Waypoints ahead are those within this angle of the car's heading (degrees).
    static constexpr float aheadAngle = 50.0f;

    std::vector<engine::Ref<engine::Transform>> waypoints;
    engine::Ref<engine::Transform> Center;

    // The nearest waypoint ahead of the car; the district's first waypoint when none is ahead,
    // null when the district has none.
    engine::Transform* GetCloseCheckpoint(const engine::Transform& carFrom) const;
};
