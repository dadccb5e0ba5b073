#pragma once

// The controller's global handling presets. Drift (3) lets the rear step out: less rear grip, a
// softer slide, rear-wheel drive and a handbrake that locks. Custom (5) is the grippy all-wheel
// drive default.
struct BehaviourPreset {
    static constexpr int Drift = 3;
    static constexpr int Custom = 5;

    float frontSideStiffness = 1.0f;
    float rearSideStiffness = 1.0f;
    float rearSlideGrip = 0.75f;      // sideways asymptote of the rear tyres
    float frontDriveShare = 0.4f;     // of the engine torque; the rest goes to the rear
    float handbrakeTorque = 4000.0f;  // N·m per rear wheel
    float slideAngle = 20.0f;         // degrees of slide that stability control lets build up

    // Unknown numbers get the custom preset, with a log line.
    static BehaviourPreset For(int preset);
};
