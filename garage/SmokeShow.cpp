/*
 * Models the wheel speed of the burn-out: Start and Stop set the acceleration, and Step, called
 * once a frame, applies it.
 */
#include "garage/SmokeShow.h"

#include "engine/math/Mathf.h"

void SmokeShow::Start() {
    accRotateTire = 2.0f;
    // Above zero because Step takes 0 as standing still and would not speed up from it.
    speedRotateTire = 0.1f;
}

void SmokeShow::Stop() {
    accRotateTire = -2.0f;
}

float SmokeShow::Step(float dt, bool& stopped) {
    stopped = false;
    if (speedRotateTire <= 0.0f) return 0.0f;
    // The speed changes by 20 per second, so it goes from 0.1 to 30 in about 1.5 s.
    speedRotateTire += accRotateTire * dt * 10.0f;
    if (speedRotateTire > maxSpeed) speedRotateTire = maxSpeed;
    if (speedRotateTire < 0.0f) {
        speedRotateTire = 0.0f;
        stopped = true;
    }
    return speedRotateTire;
}

float SmokeShow::skidVolume() const {
    // Silent up to a speed of 12; at 21 it is 0.7 - 0.4 = 0.3, and at full speed 0.6.
    return engine::Mathf::Clamp01(speedRotateTire / maxSpeed - 0.4f);
}
