#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// Where the player car may be put: a spawn spot of the city or a mission's start.
struct SpawnPose {
    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::identity();
};
