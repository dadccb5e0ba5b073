/*
 * Each Next feeds the escorted car's position to the recorded tracks, sets a speed from the gap,
 * then steers along those tracks or, when they give no route from here, through the navigator.
 */
#include "autoplay/Escorting.h"

#include <algorithm>
#include <optional>

#include "world/PlaneGeometry.h"

namespace {

constexpr float kmh = 3.6f;

}  // namespace

void Escorting::Forget() {
    navigator_.Clear();
    tracks_.Forget();
}

DrivePlan Escorting::Next(const CarView& car, const engine::Vector3& escorted, float dt) {
    tracks_.Watch(escorted, dt);
    const float d = city::PlaneGeometry::FlatDistance(car.position, escorted);
    const float itsKmh = tracks_.velocity().magnitude() * kmh;
    // At 50 km/h and 30 m the wish is 50 + 2 * 8 = 66; from 42 m on it stays at 90.
    float wanted = std::clamp(itsKmh + gain * (d - keep), 0.0f, itsKmh + catchUpKmh);
    if (d < tooClose) wanted = 0.0f;
    if (const std::optional<Route> route = tracks_.From(car.position)) {
        const Navigator::Steer steer =
            Navigator::Along(*route, route->Progress(car.position, 0.0f), car, wanted, itsKmh);
        return {steer.aim, std::min(steer.kmh, wanted), false};
    }
    navigator_.SetDestination(escorted, tracks_.velocity());
    const Navigator::Steer steer = navigator_.Next(car, wanted, itsKmh, dt);
    return {steer.aim, std::min(steer.kmh, wanted), false};
}
