#pragma once

#include "autoplay/CarView.h"

// The thumbs on the four drive buttons: steers towards a point the way a pure-pursuit driver
// does (the wheel angle that puts the car on an arc through the point), by tapping left and
// right so the wheel the controller smooths sits where it should; holds gas or brake for a
// wanted speed; and backs out when the car has stopped against something. It knows only the
// car and the point; where the point comes from is the caller's business.
class Pilot {
public:
    static constexpr float wheelbase = 2.6f;     // m, near enough for every car of the garage
    static constexpr float stuckSpeed = 0.8f;    // m/s
    static constexpr float stuckDelay = 1.5f;    // s of gas without moving before backing
    static constexpr float backingTime = 1.6f;   // s
    static constexpr float pullAwayTime = 1.0f;  // s of forward drive after backing
    static constexpr int givingUpAttempts = 6;   // back-ups in a row that free nothing
    // A target this far round (degrees) at a crawl is reached by turning on the spot.
    static constexpr float turnAroundAngle = 120.0f;
    static constexpr float turnAroundKmh = 20.0f;
    static constexpr float turnedAngle = 45.0f;

    // `dt` is game time; nothing changes while the game is paused. With `ram`, the car never
    // brakes: it is pushing something.
    DriveCommand Toward(const CarView& car, const engine::Vector3& target, float wantedKmh,
                        float dt, bool ram = false);
    // Backing up has not freed the car several times in a row: it needs a respawn.
    bool stuckForGood() const { return attempts_ >= givingUpAttempts; }
    void Reset();

private:
    DriveCommand TurnAround(const CarView& car, float error, float dt);
    static void Steer(const CarView& car, float wanted, float dt, DriveCommand& command);
    DriveCommand Backing(float dt);
    void WatchProgress(const CarView& car, float dt);

    float stuckTime_ = 0.0f;
    float backing_ = 0.0f;
    float pullAway_ = 0.0f;
    float backingSide_ = 1.0f;
    // Turning round in a narrow street: forward on full lock, back on the opposite one.
    bool turning_ = false;
    bool turningForward_ = true;
    float turningFor_ = 0.0f;
    float turningSide_ = 1.0f;
    int attempts_ = 0;
    engine::Vector3 lastFree_;
    float sinceFree_ = 0.0f;
};
