#pragma once

#include "autoplay/CarView.h"
#include "autoplay/Navigator.h"
#include "autoplay/Tracks.h"

// An escort: in the escorted car's tracks, a few car lengths behind, matching its speed, never
// so close as to touch it.
class Escorting {
public:
    static constexpr float keep = 22.0f;        // m behind it, ground plane
    static constexpr float tooClose = 10.0f;    // m: brake
    static constexpr float gain = 2.0f;         // km/h more for each metre too far
    static constexpr float catchUpKmh = 40.0f;  // at most this much faster than it

    explicit Escorting(const city::CityLayout& city) : navigator_(city) {}

    DrivePlan Next(const CarView& car, const engine::Vector3& escorted, float dt);
    void Forget();

private:
    Navigator navigator_;
    Tracks tracks_;
};
