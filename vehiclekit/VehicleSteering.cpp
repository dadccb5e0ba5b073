/*
 * Smooths the steering input in current_, then scales it by a lock angle that narrows with speed.
 */
#include "vehiclekit/VehicleSteering.h"

#include <cmath>

#include "engine/math/Mathf.h"

using engine::Mathf::Clamp;
using engine::Mathf::InverseLerp;
using engine::Mathf::Lerp;
using engine::Mathf::MoveTowards;

float VehicleSteering::lock(float speedKmh) const {
    // At 90 of 180 km/h the lock is halfway from 35 to 7: 21 degrees.
    return Lerp(lockAtRest, lockAtSpeed, InverseLerp(0.0f, fullSpeed, std::fabs(speedKmh)));
}

float VehicleSteering::Update(float input, float speedKmh, float dt) {
    const float target = Clamp(input, -1.0f, 1.0f);
    // A reversal counts too: going from 0.5 to -1 uses returnRate until zero is crossed.
    const bool towardsCentre = std::fabs(target) < std::fabs(current_) || target * current_ < 0.0f;
    current_ = MoveTowards(current_, target, (towardsCentre ? returnRate : turnRate) * dt);
    return current_ * lock(speedKmh);
}
