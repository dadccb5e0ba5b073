#pragma once

#include <deque>
#include <optional>

#include "autoplay/Route.h"
#include "engine/math/Vector3.h"

// Where a car seen on screen has been, and how fast it goes: its positions every couple of
// metres over the last few hundred, and its smoothed ground velocity. Where it went, a car can
// go, so its tracks are a route to follow it by.
class Tracks {
public:
    static constexpr float spacing = 2.0f;    // m between two remembered positions
    static constexpr float length = 500.0f;   // m of tracks remembered
    static constexpr float onTrack = 12.0f;   // m from the tracks that counts as on them

    // The car's position this frame; `dt` in game seconds.
    void Watch(const engine::Vector3& at, float dt);
    void Forget();

    // m/s on the ground plane.
    const engine::Vector3& velocity() const { return velocity_; }
    // The tracks from the point nearest `from` up to the car, when `from` is on them.
    std::optional<Route> From(const engine::Vector3& from) const;

private:
    std::optional<engine::Vector3> last_;
    engine::Vector3 velocity_;
    std::deque<engine::Vector3> points_;  // oldest first, the latest position last
};
