#pragma once

#include "autoplay/CarView.h"
#include "autoplay/Navigator.h"

// A drive along the roads to a place that stays put (a drive-to-goal call's marker), as fast as
// the bends allow, arriving at a speed that still takes the last turn.
class Errand {
public:
    static constexpr float cruiseKmh = 270.0f;
    static constexpr float arrivalKmh = 60.0f;

    Errand(const city::CityLayout& city, const Lookout& lookout) : navigator_(city, &lookout) {}

    DrivePlan Next(const CarView& car, const engine::Vector3& place, float dt);
    void Forget() { navigator_.Clear(); }

private:
    Navigator navigator_;
};
