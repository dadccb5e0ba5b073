#pragma once

#include "engine/physics/JointSpring.h"
#include "engine/physics/WheelFrictionCurve.h"

namespace engine {

// One grounded wheel for one physics step: suspension load and tyre forces. Speeds are those of
// the contact point over the ground along the wheel's forward and sideways axes. Every force is
// capped at what would stop that motion within the step, so a braked or parked car holds still
// instead of jittering, and slopes are held too (gravity is part of the motion to cancel).
struct WheelSolver {
    struct Input {
        float compression = 0.0f;       // m, 0 = fully extended
        float compressionSpeed = 0.0f;  // m/s, positive while compressing
        float suspensionDistance = 0.3f;
        JointSpring spring;
        float forwardSpeed = 0.0f;    // m/s
        float sideSpeed = 0.0f;       // m/s, positive to the right
        float forwardGravity = 0.0f;  // m/s² along the same axes
        float sideGravity = 0.0f;
        float forwardMass = 0.0f;  // kg of the car this wheel moves along each axis
        float sideMass = 0.0f;
        float motorTorque = 0.0f;  // N·m
        float brakeTorque = 0.0f;  // N·m
        float radius = 0.5f;
        float dt = 0.02f;
        WheelFrictionCurve forward = WheelFrictionCurve::Forward();
        WheelFrictionCurve sideways = WheelFrictionCurve::Sideways();
    };
    struct Output {
        float load = 0.0f;          // N along the suspension
        float forwardForce = 0.0f;  // N
        float sideForce = 0.0f;     // N
        float forwardSlip = 0.0f;
        float sidewaysSlip = 0.0f;
        bool locked = false;    // braked harder than the tyre holds
        bool spinning = false;  // driven harder than the tyre holds
        bool sliding = false;   // any of the above, or sliding sideways
    };

    static Output Solve(const Input& in);
    static float Load(const Input& in);
};

}  // namespace engine
