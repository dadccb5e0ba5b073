#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

// The six obstacle rays of the AI drivers (the fleeing suspect and the escorted car): two wide
// at ±25°, two tight at ±7°, two to the sides at ±90°, each pushing the steering away from what
// it meets, the harder the nearer. An obstacle on the right pushes left (negative).
class ObstacleProbe {
public:
    static constexpr float rayHeight = 0.8f;  // m above the first front wheel

    struct Lengths {
        int wide = 20;
        int tight = 20;
        int side = 3;
    };
    struct Result {
        float sum = 0.0f;  // of the six contributions
        bool hit = false;  // any ray met something
    };

    // From the car's world position at `height`, along its heading. Triggers, `self` and the
    // car's own colliders never count.
    static Result Cast(const engine::Transform& car, const engine::Rigidbody* self, float height,
                       int layers, const Lengths& lengths);

private:
    static float Ray(const engine::Transform& car, const engine::Rigidbody* self,
                     const engine::Vector3& origin, float angle, int length, float strength,
                     int layers, bool& hit);
};
