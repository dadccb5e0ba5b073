#pragma once

namespace city {
struct CarDesign;
}

// How one of the ten police cars drives, derived from its size and from the three bars the
// garage shows for it (acceleration, top speed, handling, 0..100), so what the garage promises
// is what the city delivers. Every car reaches well over 225 km/h.
struct PlayerCarTuning {
    float mass = 1500.0f;           // kg
    float engineTorque = 1000.0f;   // N·m at the crank
    float brakeTorque = 3000.0f;    // N·m per wheel
    float maxspeed = 250.0f;        // km/h
    float finalDrive = 3.4f;        // scaled with the wheel, so every car revs alike at a speed
    float steerLockAtRest = 34.0f;  // degrees
    float steerLockAtSpeed = 7.0f;  // degrees
    float antiRollFront = 9000.0f;  // N per unit of travel difference
    float antiRollRear = 7000.0f;
    float centerOfMassHeight = 0.45f;  // m above the ground

    static PlayerCarTuning For(const city::CarDesign& design);
};
