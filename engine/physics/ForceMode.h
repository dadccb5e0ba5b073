#pragma once

namespace engine {

// How AddForce and AddTorque read their vector: a force or an acceleration acts over the step
// (newtons / m/s²), an impulse or a velocity change acts at once (N·s / m/s). The acceleration
// and velocity-change modes ignore the mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace engine
