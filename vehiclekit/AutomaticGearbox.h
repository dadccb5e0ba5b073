#pragma once

#include <vector>

// An automatic gearbox: shifts up near the top of the rev range and down near the bottom, with a
// short interruption of drive while it changes. Ratios exclude the final drive.
class AutomaticGearbox {
public:
    std::vector<float> ratios{3.6f, 2.4f, 1.8f, 1.4f, 1.15f, 0.95f};
    float finalDrive = 3.4f;
    float reverseRatio = 3.6f;
    float shiftUpAt = 0.85f;    // of the maximum rpm
    float shiftDownAt = 0.45f;  // of the maximum rpm
    float shiftTime = 0.2f;     // s without drive

    // Follows the driven wheels' rpm; returns true when it shifted up this call.
    bool Update(float wheelRpm, float minRpm, float maxRpm, bool reverse, float dt);
    void Reset();

    // -1 is reverse, 0 the first gear.
    int gear() const { return gear_; }
    float engineRpm() const { return engineRpm_; }
    bool shifting() const { return shiftTimer_ > 0.0f; }
    // Wheel turns per engine turn, final drive included.
    float overallRatio() const { return RatioOf(gear_); }

private:
    float RatioOf(int gear) const;
    int topGear() const { return static_cast<int>(ratios.size()) - 1; }

    int gear_ = 0;
    float engineRpm_ = 0.0f;
    float shiftTimer_ = 0.0f;
};
