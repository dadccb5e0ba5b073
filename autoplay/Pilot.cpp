#include "autoplay/Pilot.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "world/PlaneGeometry.h"

namespace {

using city::PlaneGeometry;
using engine::Vector3;

constexpr float kmh = 3.6f;
constexpr float brakeMargin = 8.0f;     // km/h above the wanted speed before braking
constexpr float freedDistance = 12.0f;  // m the car must cover for a back-up to count as done
constexpr float attemptWindow = 25.0f;  // s without covering that distance
constexpr float behindKmh = 25.0f;      // a target behind the car is turned towards slowly
constexpr float tightKmh = 15.0f;       // for a turn tighter than the wheels allow at speed

}  // namespace

void Pilot::Reset() {
    stuckTime_ = backing_ = pullAway_ = sinceFree_ = 0.0f;
    attempts_ = 0;
    turning_ = false;
}

// A three-point turn: full lock towards the target going forward until the car stops against
// the kerb (or has gone on long enough), then the other lock backing, and again.
DriveCommand Pilot::TurnAround(const CarView& car, float error, float dt) {
    DriveCommand command;
    if (std::fabs(error) < turnedAngle) {
        turning_ = false;
        return command;
    }
    turningFor_ += dt;
    const bool stalled = turningFor_ > 0.6f && std::fabs(car.speed) < stuckSpeed;
    if (stalled || turningFor_ > (turningForward_ ? 3.0f : 2.0f)) {
        turningForward_ = !turningForward_;
        turningFor_ = 0.0f;
    }
    const float side = turningForward_ ? turningSide_ : -turningSide_;
    command.left = side < 0.0f;
    command.right = side > 0.0f;
    command.gas = turningForward_ && car.speed * kmh < 12.0f;
    command.brake = !turningForward_;
    return command;
}

// The wheel input for an arc through the target, then the button (or none) that brings the
// smoothed wheel closest to it by the next frame.
void Pilot::Steer(const CarView& car, float wanted, float dt, DriveCommand& command) {
    const float speedKmh = car.speed * kmh;
    const float lock = car.steering.lock(speedKmh);
    float bestGap = 1e9f;
    for (float button : {-1.0f, 0.0f, 1.0f}) {
        VehicleSteering next = car.steering;
        next.Update(button, speedKmh, dt);
        const float gap = std::fabs(next.smoothed() - wanted / lock);
        if (gap < bestGap - 1e-6f) {
            bestGap = gap;
            command.left = button < 0.0f;
            command.right = button > 0.0f;
        }
    }
}

DriveCommand Pilot::Toward(const CarView& car, const Vector3& target, float wantedKmh, float dt,
                           bool ram) {
    const Vector3 to{target.x - car.position.x, 0.0f, target.z - car.position.z};
    const float error =
        engine::Mathf::DeltaAngle(PlaneGeometry::YawOf(car.forward), PlaneGeometry::YawOf(to));
    WatchProgress(car, dt);
    if (backing_ > 0.0f) return Backing(dt);
    if (!turning_ && std::fabs(error) > turnAroundAngle &&
        std::fabs(car.speed * kmh) < turnAroundKmh) {
        turning_ = true;
        turningForward_ = true;
        turningFor_ = 0.0f;
        turningSide_ = engine::Mathf::Sign(error);
    }
    if (turning_) return TurnAround(car, error, dt);

    DriveCommand command;
    const float distance = std::max(to.magnitude(), 1.0f);
    const float curvature = 2.0f * std::sin(error * engine::Mathf::Deg2Rad) / distance;
    const float wheel = std::atan(curvature * wheelbase) * engine::Mathf::Rad2Deg;
    Steer(car, std::fabs(error) > 90.0f ? engine::Mathf::Sign(error) * 90.0f : wheel, dt, command);
    const float speedKmh = car.speed * kmh;
    float wanted = std::fabs(error) > 100.0f ? std::min(wantedKmh, behindKmh) : wantedKmh;
    // A point inside the circle the car turns at this speed is never reached: slower, the wheels
    // turn further and the circle closes.
    if (!ram && std::fabs(wheel) > car.steering.lock(speedKmh)) wanted = std::min(wanted, tightKmh);
    command.gas = speedKmh < wanted;
    command.brake = !ram && !command.gas && speedKmh > wanted + brakeMargin;
    if (pullAway_ > 0.0f) {
        pullAway_ -= dt;
        command.gas = true;
        command.brake = false;
        return command;
    }
    const bool stalled = command.gas && std::fabs(car.speed) < stuckSpeed;
    stuckTime_ = stalled ? stuckTime_ + dt : 0.0f;
    if (stuckTime_ > stuckDelay) {
        stuckTime_ = 0.0f;
        backing_ = backingTime;
        // Backing, the wheels turned away from the target swing the nose towards it.
        backingSide_ = error >= 0.0f ? -1.0f : 1.0f;
        ++attempts_;
    }
    return command;
}

// The brake button reverses a car standing still; the gas brakes the backing car.
DriveCommand Pilot::Backing(float dt) {
    backing_ -= dt;
    if (backing_ <= 0.0f) pullAway_ = pullAwayTime;
    DriveCommand command;
    command.brake = true;
    command.left = backingSide_ < 0.0f;
    command.right = backingSide_ > 0.0f;
    return command;
}

void Pilot::WatchProgress(const CarView& car, float dt) {
    sinceFree_ += dt;
    const Vector3 moved{car.position.x - lastFree_.x, 0.0f, car.position.z - lastFree_.z};
    if (moved.magnitude() > freedDistance) {
        lastFree_ = car.position;
        sinceFree_ = 0.0f;
        attempts_ = 0;
    } else if (sinceFree_ > attemptWindow) {
        // No way out in that long, stalling or not (a car wedged and rocking between a wall and
        // a kerb backs and creeps but never gets clear): it is stuck for good.
        attempts_ = givingUpAttempts;
    }
}
