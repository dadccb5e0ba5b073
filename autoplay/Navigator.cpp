#include "autoplay/Navigator.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "world/PlaneGeometry.h"

namespace {

using city::PlaneGeometry;
using engine::Vector3;

constexpr float braking = 5.0f;              // m/s² the driver brakes with before one
constexpr float lookAheadForBends = 120.0f;  // m at least

// How far ahead on the route the car steers at.
float AimAhead(const CarView& car) {
    return 6.0f + 0.35f * std::max(car.speed, 0.0f);
}

}  // namespace

void Navigator::Clear() {
    hasDestination_ = false;
    planned_ = false;
    route_ = Route();
    along_ = 0.0f;
    shift_ = shiftWanted_ = 0.0f;
}

bool Navigator::Arrived(const CarView& car) const {
    if (!hasDestination_) return true;
    return PlaneGeometry::FlatDistance(car.position, destination_) < arrivedWithin ||
           (!route_.empty() && route_.length() - along_ < arrivedWithin);
}

bool Navigator::NeedsPlan(const CarView& car) const {
    if (!planned_ || sincePlan_ > replanInterval) return true;
    if (route_.empty()) return false;
    if (PlaneGeometry::FlatDistance(destination_, plannedFor_) > Tolerance(car)) return true;
    return route_.Offset(car.position, along_) > offRoute;
}

// A destination close by must be met where it is; a far one may have moved a little.
float Navigator::Tolerance(const CarView& car) const {
    return std::clamp(PlaneGeometry::FlatDistance(car.position, destination_) * 0.25f, 4.0f,
                      goalMoved);
}

bool Navigator::Keeps(const Route& current, const Route& fresh, const CarView& car) const {
    if (current.empty() || fresh.empty()) return !current.empty() && fresh.empty();
    if (current.Offset(car.position, along_) > offRoute) return false;
    if (PlaneGeometry::FlatDistance(current.end(), destination_) > Tolerance(car)) return false;
    return fresh.length() > (current.length() - along_) * betterBy;
}

void Navigator::Replan(const CarView& car) {
    Route fresh = ground_ ? ground_->Plan(car.position, destination_) : Route();
    if (fresh.empty()) fresh = planner_.Plan(car.position, car.forward, destination_, heading_);
    plannedFor_ = destination_;
    // An old route that still leads near the destination is kept, extended by nothing.
    if (!Keeps(route_, fresh, car)) {
        route_ = std::move(fresh);
        along_ = 0.0f;
    }
    sincePlan_ = 0.0f;
    planned_ = true;
}

Navigator::Steer Navigator::Next(const CarView& car, float cruiseKmh, float arrivalKmh, float dt) {
    sincePlan_ += dt;
    if (NeedsPlan(car)) Replan(car);
    if (route_.empty()) return {destination_, arrivalKmh};
    along_ = route_.Progress(car.position, along_);
    Steer steer =
        Along(route_, along_, car, cruiseKmh, arrivalKmh, ground_ ? groundGrip : roadGrip);
    if (!lookout_) return steer;
    const Lookout::Way way =
        lookout_->Ahead(route_, along_, car, shiftWanted_, ground_ ? &ground_->ground() : nullptr);
    shiftWanted_ = way.shift;
    shift_ = engine::Mathf::MoveTowards(shift_, shiftWanted_, shiftRate * dt);
    steer.aim += PlaneGeometry::RightOf(route_.DirectionAt(along_ + AimAhead(car))) * shift_;
    steer.kmh = std::min(steer.kmh, way.kmh);
    return steer;
}

Navigator::Steer Navigator::Along(const Route& route, float along, const CarView& car,
                                  float cruiseKmh, float endKmh, float grip) {
    const float lookAhead = AimAhead(car);
    // Far enough ahead to brake from the speed the car has now for whatever comes.
    const float v = std::max(car.speed, 0.0f);
    const float ahead = std::max(lookAheadForBends, 1.2f * v * v / (2.0f * braking) + 30.0f);
    const float bends = route.SpeedLimit(along, ahead, grip, braking, endKmh / 3.6f) * 3.6f;
    return {route.PointAt(along + lookAhead), std::min(cruiseKmh, bends)};
}
