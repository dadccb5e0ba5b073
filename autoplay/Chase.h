#pragma once

#include <optional>

#include "autoplay/CarView.h"
#include "autoplay/Navigator.h"
#include "autoplay/Tracks.h"

namespace city {
class CityLayout;
}

// Where the car goes and how fast. To a suspect's marker: along the roads (or in its tracks when
// it has left them: where it went, a car can go), and at the end straight at it, a little ahead
// of where it is going, to ram it until it stops. With no suspect, round the city from one
// random lane to another.
class Chase {
public:
    static constexpr float ramRange = 12.0f;      // m: from here on the car aims at the suspect
    static constexpr float maxLead = 1.0f;        // s ahead of the suspect aimed at
    // Roads this many times longer than the suspect's tracks to it: it has cut across open
    // ground, and the car follows it there.
    static constexpr float roadDetour = 1.4f;

    // Without a `lookout`, the car does not look out for traffic.
    explicit Chase(const city::CityLayout& city, const Lookout* lookout = nullptr)
        : city_(city), navigator_(city, lookout) {}

    using Plan = DrivePlan;
    // `suspect`: the marker's position this frame, if one is shown. `dt` in game seconds.
    Plan Next(const CarView& car, std::optional<engine::Vector3> suspect, float dt);

private:
    // Along the suspect's `trail`, arriving at `endKmh`.
    static Plan FollowTracks(const Route& trail, const CarView& car, float endKmh);
    // The speed the suspect's tracks ahead of the car allow, arriving at `endKmh`.
    float TracksLimit(const CarView& car, float endKmh) const;
    Plan Pursue(const CarView& car, const engine::Vector3& suspect, float dt);
    Plan Wander(const CarView& car, float dt);
    void PickDestination(const CarView& car);
    void Forget();

    const city::CityLayout& city_;
    Navigator navigator_;
    bool chasing_ = false;
    Tracks tracks_;
};
