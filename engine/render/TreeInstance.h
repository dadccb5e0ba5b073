#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// One tree standing on a terrain: the foot of its trunk in metres from the terrain's corner,
// its size and the tint of its leaves.
struct TreeInstance {
    Vector3 position;
    float height = 8.0f;  // m
    float width = 4.0f;   // m, the crown across
    Color color = Color::white();
};

}  // namespace engine
