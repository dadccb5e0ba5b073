#include "autoplay/CourseRun.h"

#include "world/PlaneGeometry.h"

namespace {

constexpr float lineUp = 12.0f;  // m before the ring from which the car aims through it

}  // namespace

DrivePlan CourseRun::Next(const CarView& car, const engine::Vector3& gate,
                          const engine::Vector3& way, float dt) {
    navigator_.SetDestination(gate, way);
    const Navigator::Steer steer = navigator_.Next(car, cruiseKmh, ringKmh, dt);
    // Close to the ring and in line with it, the car aims at a point beyond it on its axis.
    const engine::Vector3 to = city::PlaneGeometry::Flat(gate - car.position);
    if (to.magnitude() < lineUp && engine::Vector3::Dot(to, way) > 0.0f)
        return {gate + way * lineUp, ringKmh, false};
    return {steer.aim, steer.kmh, false};
}
