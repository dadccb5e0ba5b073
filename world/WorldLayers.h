#pragma once

namespace city {

// The physics and culling layers of the city's objects. The car's shadow ray and the traffic's
// ground ray look for layers 9, 13, 14 and 15; the chase camera pulls in before 9, 14 and 15;
// the camera draws 13, 14 and 15 only out to their own distances (small, medium, large).
struct WorldLayers {
    static constexpr int kIgnoreRaycast = 2;  // trigger volumes: no ray or camera probe meets them
    static constexpr int kWater = 4;
    static constexpr int kPlayer = 8;
    static constexpr int kGround = 9;
    static constexpr int kSmall = 13;
    static constexpr int kMedium = 14;
    static constexpr int kLarge = 15;

    static constexpr int kGroundMask = 0xe200;
    static constexpr int kCameraObstacleMask = 0xc200;
};

}  // namespace city
