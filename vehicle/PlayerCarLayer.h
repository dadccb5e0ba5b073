#pragma once

#include "world/WorldLayers.h"

// The physics layer of the player car and of every collider it carries; trigger volumes react
// to this layer only.
inline constexpr int PlayerCarLayer = city::WorldLayers::kPlayer;
