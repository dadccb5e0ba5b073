/*
 * Picks a gear from the wheel speed and derives the engine speed from it. Each Update runs down
 * the shift timer, changes gear if due, then computes the rpm in the resulting gear. Forward
 * shifts wait for the timer; reverse does not.
 */
#include "vehiclekit/AutomaticGearbox.h"

#include <algorithm>
#include <cmath>

float AutomaticGearbox::RatioOf(int gear) const {
    if (gear < 0) return reverseRatio * finalDrive;
    if (ratios.empty()) return finalDrive;
    return ratios[std::min(gear, topGear())] * finalDrive;
}

void AutomaticGearbox::Reset() {
    gear_ = 0;
    engineRpm_ = 0.0f;
    shiftTimer_ = 0.0f;
}

bool AutomaticGearbox::Update(float wheelRpm, float minRpm, float maxRpm, bool reverse, float dt) {
    shiftTimer_ = std::max(shiftTimer_ - dt, 0.0f);
    const float wheel = std::fabs(wheelRpm);
    bool shiftedUp = false;
    if (reverse) {
        gear_ = -1;
    } else if (gear_ < 0) {
        gear_ = 0;
    } else if (!shifting()) {
        // With 7000 rpm as maximum, first gear shifts up at 5950. Second then turns at 5950 * 2.4
        // / 3.6 = 3967, above the down-shift mark of 3150.
        const float rpm = wheel * RatioOf(gear_);
        // A shift must land inside the band, or the box would hunt between two gears.
        if (rpm >= shiftUpAt * maxRpm && gear_ < topGear() &&
            wheel * RatioOf(gear_ + 1) > shiftDownAt * maxRpm) {
            ++gear_;
            shiftTimer_ = shiftTime;
            shiftedUp = true;
        } else if (rpm <= shiftDownAt * maxRpm && gear_ > 0 &&
                   wheel * RatioOf(gear_ - 1) < shiftUpAt * maxRpm * 0.95f) {
            --gear_;
            shiftTimer_ = shiftTime;
        }
    }
    // The inner max keeps the bounds in order, as std::clamp requires.
    engineRpm_ = std::clamp(wheel * RatioOf(gear_), minRpm, std::max(maxRpm, minRpm));
    return shiftedUp;
}
