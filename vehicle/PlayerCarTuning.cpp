#include "vehicle/PlayerCarTuning.h"

#include "engine/math/Mathf.h"
#include "world/CarDesign.h"

namespace {

// The gearbox's ratios are laid out for this wheel.
constexpr float referenceWheel = 0.34f;  // m
constexpr float referenceFinalDrive = 3.4f;

}  // namespace

PlayerCarTuning PlayerCarTuning::For(const city::CarDesign& design) {
    using engine::Mathf::Lerp;
    const float acc = design.acc100 / 100.0f, top = design.speed100 / 100.0f,
                hand = design.hand100 / 100.0f;
    PlayerCarTuning t;
    // Heavier with the body's volume: a compact about 1250 kg, a van over 2 t.
    t.mass = 500.0f + 75.0f * design.length * design.width * design.height;
    t.engineTorque = t.mass * Lerp(0.45f, 0.85f, acc);
    t.brakeTorque = 2.2f * t.mass;
    t.maxspeed = Lerp(235.0f, 275.0f, top);
    t.finalDrive = referenceFinalDrive * design.wheelRadius / referenceWheel;
    t.steerLockAtRest = Lerp(30.0f, 38.0f, hand);
    t.steerLockAtSpeed = Lerp(5.5f, 8.5f, hand);
    // Stiffer bars on the nimble cars keep them flat in a bend.
    t.antiRollFront = t.mass * Lerp(5.0f, 7.5f, hand);
    t.antiRollRear = t.mass * Lerp(3.8f, 5.5f, hand);
    t.centerOfMassHeight = design.clearance + 0.25f * (design.height - design.clearance);
    return t;
}
