#pragma once

namespace engine {

// A wheel's suspension: `spring` in N/m of compression, `damper` in N per m/s of compression speed.
struct JointSpring {
    float spring = 35000.0f;
    float damper = 4500.0f;
};

}  // namespace engine
