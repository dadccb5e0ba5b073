#include "autoplay/Chase.h"

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "world/CityLayout.h"
#include "world/PlaneGeometry.h"

namespace {

using city::PlaneGeometry;
using engine::Vector3;

constexpr float kmh = 3.6f;
constexpr float wanderMin = 150.0f;         // m to the next random destination
constexpr float wanderMax = 700.0f;
constexpr int wanderTries = 20;
constexpr float chaseKmh = 180.0f;       // on a straight, catching up
constexpr float closingKmh = 30.0f;      // at most this much faster than the suspect, pushing
constexpr float approachKmh = 15.0f;     // faster than the suspect, closing in
constexpr float dropBackKmh = 20.0f;     // slower than a suspect the car has overtaken
constexpr float slowSuspectKmh = 15.0f;  // a suspect this slow is pushed whichever way it faces
constexpr float sameWayCosine = 0.5f;    // 60 degrees between the two headings
constexpr float offRoadGoal = 20.0f;     // m of route left when the car leaves the roads
constexpr float contactGap = 5.0f;       // m between the two cars' middles when they touch
constexpr float arrivalMargin = 10.0f;   // km/h over the suspect's speed where it is now
constexpr float wanderKmh = 60.0f;
// Where the tracks end the suspect may turn any way: the car must be able to follow it there.
constexpr float turnKmh = 30.0f;

}  // namespace

void Chase::Forget() {
    navigator_.Clear();
    tracks_.Forget();
}

Chase::Plan Chase::Next(const CarView& car, std::optional<Vector3> suspect, float dt) {
    if (!suspect) {
        if (chasing_) Forget();
        chasing_ = false;
        return Wander(car, dt);
    }
    if (!chasing_) Forget();
    chasing_ = true;
    tracks_.Watch(*suspect, dt);
    return Pursue(car, *suspect, dt);
}

Chase::Plan Chase::FollowTracks(const Route& trail, const CarView& car, float endKmh) {
    const Navigator::Steer steer =
        Navigator::Along(trail, trail.Progress(car.position, 0.0f), car, chaseKmh, endKmh);
    return {steer.aim, steer.kmh, false};
}

float Chase::TracksLimit(const CarView& car, float endKmh) const {
    const std::optional<Route> route = tracks_.From(car.position);
    if (!route) return 1e6f;
    return Navigator::Along(*route, route->Progress(car.position, 0.0f), car, 1e6f, endKmh).kmh;
}

Chase::Plan Chase::Pursue(const CarView& car, const Vector3& suspect, float dt) {
    const Vector3 to = suspect - car.position;
    const float distance = PlaneGeometry::FlatDistance(car.position, suspect);
    const Vector3& suspectVelocity = tracks_.velocity();
    const float suspectKmh = suspectVelocity.magnitude() * kmh;
    // Where the suspect will be when the car gets there; nothing ahead of it once the cars are
    // about to touch, or the car drives up beside it instead of into its back.
    const float reach = std::max(distance - contactGap, 0.0f) / std::max(car.speed, 5.0f);
    const Vector3 ahead = suspect + suspectVelocity * std::min(reach, maxLead);
    if (distance < ramRange) {
        // Pushing: never a touch of the brake, the gas on up to a good deal more than the
        // suspect's speed, so the cars stay in contact, as long as both go the same way. A
        // suspect turning off is followed a little faster than it goes, so the car can still
        // turn; once past it, the car drops back and lets it come in front again.
        if (Vector3::Dot(to.normalized(), car.forward) <= 0.0f)
            return {suspect, std::max(suspectKmh - dropBackKmh, 0.0f), false};
        const bool sameWay =
            suspectKmh < slowSuspectKmh ||
            Vector3::Dot(suspectVelocity.normalized(), car.forward) > sameWayCosine;
        if (sameWay) {
            // Along its tracks, arriving at its back at its own speed, so the car bumps it
            // and stays on it instead of bouncing off; and where it has just turned, slowing
            // for the turn rather than running wide off its back.
            const float pushKmh = suspectKmh + closingKmh;
            const float bends = TracksLimit(car, suspectKmh);
            if (bends >= pushKmh) return {ahead, pushKmh, true};
            return {ahead, std::max(bends, suspectKmh), false};
        }
        return {ahead, suspectKmh + approachKmh, false};
    }
    // Along the roads as fast as they allow to where the suspect is (not where it may go: it
    // turns where it likes), arriving a little faster than it goes, so the car can still turn
    // wherever it turns.
    navigator_.SetDestination(suspect, suspectVelocity);
    const float arrival = std::max(suspectKmh + approachKmh, turnKmh);
    const Navigator::Steer steer = navigator_.Next(car, chaseKmh, arrival, dt);
    // A suspect that left the roads (across a field, a car park, a block's open ground) is
    // followed in its tracks, once the car is on them, where the roads would take it round;
    // at the end of the roads the car goes in its tracks too, or straight at it.
    const std::optional<Route> trail = tracks_.From(car.position);
    if (trail && trail->length() * roadDetour < navigator_.remaining())
        return FollowTracks(*trail, car, arrival);
    if (navigator_.remaining() > offRoadGoal) return {steer.aim, steer.kmh, false};
    if (trail) return FollowTracks(*trail, car, arrival);
    return {ahead, std::max(steer.kmh, arrival), false};
}

Chase::Plan Chase::Wander(const CarView& car, float dt) {
    if (!navigator_.hasDestination() || navigator_.Arrived(car)) PickDestination(car);
    const Navigator::Steer steer = navigator_.Next(car, wanderKmh, turnKmh, dt);
    if (navigator_.routeless()) PickDestination(car);
    return {steer.aim, steer.kmh, false};
}

void Chase::PickDestination(const CarView& car) {
    const int lanes = static_cast<int>(city_.lanes.size());
    if (lanes == 0) return;
    for (int attempt = 0; attempt < wanderTries; ++attempt) {
        const int index = engine::Random::Range(0, lanes);
        const city::Lane& lane = city_.lanes[index];
        if (lane.isConnector() || lane.points.size() < 2) continue;
        const Vector3 point = city_.PointOnLane(index, lane.length * 0.5f).position;
        const float d = PlaneGeometry::FlatDistance(point, car.position);
        if (d < wanderMin || d > wanderMax) continue;
        navigator_.Clear();
        navigator_.SetDestination(point);
        return;
    }
}
