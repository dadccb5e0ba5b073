#include "autoplay/Lookout.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "traffic/TrafficCarLayer.h"
#include "world/CityLayout.h"
#include "world/PlaneGeometry.h"

namespace {

using city::PlaneGeometry;
using engine::Vector3;

constexpr float kmh = 3.6f;
constexpr float braking = 5.0f;          // m/s² the driver slows with for a car ahead
constexpr float corridor = 2.4f;         // m either side of the line driven that a car blocks
constexpr float followGap = 9.0f;        // m between the two cars' middles when following
constexpr float ignoreWithin = 4.0f;     // m around the car the driver means to touch
constexpr float crossingHorizon = 2.5f;  // s ahead that a crossing car is tracked
constexpr float crossingStep = 0.25f;
constexpr float crossingReach = 5.5f;  // m along the way a crossing car blocks
constexpr float sameWayShare = 0.5f;   // of its speed along the route: a car going the same way
constexpr float betterBy = 1.15f;      // another lane must allow this much more speed
constexpr float laneCheckStep = 6.0f;  // m between two looks at the ground of another lane
constexpr float openClearance = 2.4f;  // m off anything, pulling out across open ground

}  // namespace

void Lookout::Forget() {
    seen_.clear();
    sinceGlance_ = glanceInterval;
}

void Lookout::Look(const CarView& car, float dt, std::optional<Vector3> ignore) {
    sinceGlance_ += dt;
    // Between glances the cars go on as they were seen going.
    for (Seen& s : seen_) s.position += s.velocity * dt;
    if (sinceGlance_ < glanceInterval) return;
    sinceGlance_ = 0.0f;
    seen_.clear();
    std::vector<const engine::Rigidbody*> bodies;
    for (const engine::Collider* c :
         engine::Physics::OverlapSphere(car.position, range, 1 << TrafficCarLayer)) {
        const engine::Rigidbody* body = c->attachedRigidbody();
        if (!body || std::find(bodies.begin(), bodies.end(), body) != bodies.end()) continue;
        bodies.push_back(body);
        const Vector3 at = body->position();
        if (ignore && PlaneGeometry::FlatDistance(at, *ignore) < ignoreWithin) continue;
        seen_.push_back({at, PlaneGeometry::Flat(body->velocity())});
    }
}

// Every lane tried is a lane a car may drive in: on the road, not in the parking strip; or,
// across open ground, clear of anything to hit.
bool Lookout::Drivable(const Route& route, float along, float shift, float length,
                       const OpenGround* ground) const {
    if (shift == 0.0f) return true;
    for (float s = along + laneCheckStep; s <= along + length; s += laneCheckStep) {
        const Vector3 p = route.PointAt(s) + PlaneGeometry::RightOf(route.DirectionAt(s)) * shift;
        const bool open = ground ? ground->Clearance(p.x, p.z) >= openClearance
                                 : city_.NearestLanePoint(p, 1.5f).valid();
        if (!open) return false;
    }
    return true;
}

// The speed from which the car still keeps behind every car in its line ahead, and stops short
// of any that will cross it in the next seconds.
float Lookout::LimitFor(const Route& route, float along, const CarView& car, float shift) const {
    const float v = std::max(car.speed, 0.0f);
    const float ahead = 30.0f + v * v / (2.0f * braking);
    float limit = 1e6f;
    for (const Seen& s : seen_) {
        const float at = route.Progress(s.position, along, ahead);
        if (at <= along) continue;
        const Vector3 way = route.DirectionAt(at);
        const Vector3 right = PlaneGeometry::RightOf(way);
        const Vector3 off = PlaneGeometry::Flat(s.position - route.PointAt(at));
        const float alongSpeed = Vector3::Dot(s.velocity, way);
        const float speed = s.velocity.magnitude();
        if (alongSpeed >= sameWayShare * speed) {
            if (std::fabs(Vector3::Dot(off, right) - shift) > corridor) continue;
            const float gap = std::max(at - along - followGap, 0.0f);
            limit = std::min(limit, std::sqrt(alongSpeed * alongSpeed + 2.0f * braking * gap));
            continue;
        }
        // Crossing or coming the other way: where it and the car will be, a little at a time.
        for (float t = crossingStep; t <= crossingHorizon; t += crossingStep) {
            const float mine = along + v * t;
            const Vector3 me =
                route.PointAt(mine) + PlaneGeometry::RightOf(route.DirectionAt(mine)) * shift;
            const Vector3 gap = PlaneGeometry::Flat(s.position + s.velocity * t - me);
            const Vector3 dir = route.DirectionAt(mine);
            if (std::fabs(Vector3::Dot(gap, dir)) > crossingReach ||
                std::fabs(Vector3::Dot(gap, PlaneGeometry::RightOf(dir))) > corridor)
                continue;
            const float room = std::max(mine - along - followGap, 0.0f);
            limit = std::min(limit, std::sqrt(2.0f * braking * room));
            break;
        }
    }
    return limit * kmh;
}

Lookout::Way Lookout::Ahead(const Route& route, float along, const CarView& car, float shift,
                            const OpenGround* ground) const {
    if (seen_.empty() || route.empty()) return {};
    Way best{0.0f, LimitFor(route, along, car, 0.0f)};
    if (best.kmh >= 1e6f) return best;
    // Something is in the way: another lane, if one is there and clearly better.
    const float checked = std::min(20.0f + 3.0f * std::max(car.speed, 0.0f), 90.0f);
    if (shift != 0.0f && Drivable(route, along, shift, checked, ground)) {
        const float limit = LimitFor(route, along, car, shift);
        if (limit > best.kmh) best = {shift, limit};
    }
    for (float other : {-laneShift, laneShift}) {
        if (other == shift || !Drivable(route, along, other, checked, ground)) continue;
        const float limit = LimitFor(route, along, car, other);
        if (limit > best.kmh * betterBy) best = {other, limit};
    }
    return best;
}
