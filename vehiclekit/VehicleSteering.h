#pragma once

// Turns a steering input (-1 left .. 1 right) into a wheel angle: the input is smoothed, returns
// to centre faster than it leaves it, and the lock shrinks with speed so the car stays drivable
// at 200 km/h.
class VehicleSteering {
public:
    float lockAtRest = 35.0f;  // degrees
    float lockAtSpeed = 7.0f;  // degrees, reached at `fullSpeed`
    float fullSpeed = 180.0f;  // km/h
    float turnRate = 3.0f;     // input units per second
    float returnRate = 5.0f;   // input units per second back to centre

    // The wheel angle in degrees for this step.
    float Update(float input, float speedKmh, float dt);
    float lock(float speedKmh) const;
    float smoothed() const { return current_; }
    void Reset() { current_ = 0.0f; }

private:
    float current_ = 0.0f;
};
