#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// A route for an AI car: its waypoints in driving order.
class WaypointsContainer : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> waypoints;
};
