#pragma once

// The smoke view's burn-out: the rear wheels spin up while the smoke is on and spin down after,
// with the skid sound fading in with the speed. Speeds are degrees per frame.
class SmokeShow {
public:
    static constexpr float maxSpeed = 30.0f;

    float speedRotateTire = 0.0f;
    float accRotateTire = 0.0f;

    void Start();
    void Stop();
    // The turn of the rear wheels this frame, in degrees (0 when still). `stopped` turns true in
    // the frame the wheels come to rest, when the skid sound must stop.
    float Step(float dt, bool& stopped);
    float skidVolume() const;
};
