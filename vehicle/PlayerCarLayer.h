#pragma once

// The physics layer of the player car and of every collider it carries; trigger volumes react
// to this layer only.
inline constexpr int PlayerCarLayer = 8;
