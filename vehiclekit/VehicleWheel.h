#pragma once

namespace engine {
class ParticleSystem;
class Transform;
class WheelCollider;
}  // namespace engine

// One wheel of a controlled car: its collider, the visible wheel the controller poses from it, and
// the smoke it makes while skidding. Front wheels steer; rear wheels take the handbrake.
struct VehicleWheel {
    engine::WheelCollider* collider = nullptr;
    engine::Transform* model = nullptr;
    engine::ParticleSystem* smoke = nullptr;
    bool front = false;
};
