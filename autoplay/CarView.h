#pragma once

#include "engine/math/Vector3.h"
#include "vehiclekit/VehicleSteering.h"

// The player car as its driver sees it.
struct CarView {
    engine::Vector3 position;
    engine::Vector3 forward;  // unit, flat
    float speed = 0.0f;       // m/s along the car, negative when backing
    bool upright = true;
    // The steering as the driver feels it at the wheel: where it is and how it moves.
    VehicleSteering steering;
};

// Where the driver steers and how fast it wants to go there; with `ram` it never brakes, pushing
// something.
struct DrivePlan {
    engine::Vector3 aim;
    float kmh = 0.0f;
    bool ram = false;
};

// The four drive buttons, held or not.
struct DriveCommand {
    bool gas = false;
    bool brake = false;
    bool left = false;
    bool right = false;
};
