#include "autoplay/Errand.h"

#include "world/PlaneGeometry.h"

namespace {

constexpr float straightAt = 25.0f;  // m from the place: the rest is driven straight at it

}  // namespace

DrivePlan Errand::Next(const CarView& car, const engine::Vector3& place, float dt) {
    navigator_.SetDestination(place);
    const Navigator::Steer steer = navigator_.Next(car, cruiseKmh, arrivalKmh, dt);
    if (city::PlaneGeometry::FlatDistance(car.position, place) < straightAt)
        return {place, arrivalKmh, false};
    return {steer.aim, steer.kmh, false};
}
