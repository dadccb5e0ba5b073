#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// A waypoint of the suspect's network and the waypoints that may follow it; only the first
// `nbConnections` of them are drawn from.
class AITargetOne : public engine::Component {
public:
    int nbConnections = 2;
    bool processMe = true;
    std::vector<engine::Ref<AITargetOne>> allConnections;
};
