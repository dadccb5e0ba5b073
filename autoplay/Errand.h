#pragma once

#include "autoplay/CarView.h"
#include "autoplay/Navigator.h"

// A drive to a place that stays put (a drive-to-goal call's marker), across open ground where
// that is shorter than the roads, as fast as the bends allow, arriving at a speed that still
// takes the last turn.
class Errand {
public:
    static constexpr float cruiseKmh = 270.0f;
    static constexpr float arrivalKmh = 60.0f;

    Errand(const city::CityLayout& city, const Lookout& lookout)
        : ground_(city, OpenGround::Of(city)), navigator_(city, &lookout, &ground_) {}

    DrivePlan Next(const CarView& car, const engine::Vector3& place, float dt);
    void Forget() { navigator_.Clear(); }

private:
    OpenGroundPlanner ground_;
    Navigator navigator_;
};
