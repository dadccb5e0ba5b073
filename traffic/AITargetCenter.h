#pragma once

#include "engine/core/Component.h"

// The centre of a district of the suspect's network; `zoneSize` is the district's half width,
// for editing views only.
class AITargetCenter : public engine::Component {
public:
    float zoneSize = 100.0f;
};
