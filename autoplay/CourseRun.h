#pragma once

#include "autoplay/CarView.h"
#include "autoplay/Navigator.h"

// A checkpoint course as a careful player drives it: along the lanes to the ring that glows, in
// the lane that runs through it, quick on the straights and steady through the ring, where a
// cone stands either side; then to the blinking finish.
class CourseRun {
public:
    static constexpr float cruiseKmh = 100.0f;
    static constexpr float ringKmh = 60.0f;

    explicit CourseRun(const city::CityLayout& city) : navigator_(city) {}

    // `gate`: the ring (or finish) to drive through, and the way through it.
    DrivePlan Next(const CarView& car, const engine::Vector3& gate, const engine::Vector3& way,
                   float dt);
    void Forget() { navigator_.Clear(); }

private:
    Navigator navigator_;
};
