#pragma once

// The physics layer of the traffic cars: outside the ground rays' layers (9, 13, 14, 15), so a
// car's own body never answers the ray that glues it to the road, and outside the camera's.
inline constexpr int TrafficCarLayer = 12;
