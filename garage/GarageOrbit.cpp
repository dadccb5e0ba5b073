/*
 * Moves the garage camera about the car. BeginMove records the camera's pose and zeroes
 * countViewMove; then StepOrbit or StepToAnchor, called per frame, advances that angle to pi and
 * blends from the recorded pose to the goal. At pi the move is over: StepOrbit follows the orbit
 * directly and StepToAnchor leaves the camera alone.
 */
#include "garage/GarageOrbit.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace {

engine::Quaternion Looking(const engine::Vector3& from, const engine::Vector3& at) {
    return engine::Quaternion::LookRotation(at - from);
}

}  // namespace

engine::Vector3 GarageOrbit::OrbitPosition() const {
    const float elevation = AngleDefault * engine::Mathf::Deg2Rad;
    // Normalised so that distance is the true radius: the raw vector (0, 0.259, -1) is 1.033 long.
    const engine::Vector3 backwardUp =
        engine::Vector3(0.0f, std::sin(elevation), -1.0f).normalized();
    return Target + engine::Quaternion::Euler(rotateView) * backwardUp * distance;
}

void GarageOrbit::BeginMove(const engine::Transform& camera) {
    countViewMove = 0.0f;
    startPosition_ = camera.position();
    startRotation_ = camera.rotation();
}

void GarageOrbit::RotateView(float x, float y, int view) {
    if (y != 0.0f) lastSens = y > 0.0f ? 1 : -1;
    rotateView += engine::Vector3(x, y, 0.0f);
    const float top = view == 0 ? maxPitchCarView : maxPitch;
    rotateView.x = engine::Mathf::Clamp(rotateView.x, minPitch, top);
}

// Gives 0, 0.5 and 1 at u = 0, pi/2 and pi, flat at both ends, so a move starts and stops softly.
float GarageOrbit::Ease(float u) {
    return (1.0f - std::cos(u)) * 0.5f;
}

void GarageOrbit::Place(engine::Transform& camera, const engine::Vector3& to,
                        const engine::Quaternion& rotation, float s) const {
    camera.SetPosition(engine::Vector3::Slerp(startPosition_, to, s));
    camera.SetRotation(engine::Quaternion::Lerp(startRotation_, rotation, s));
}

void GarageOrbit::StepOrbit(engine::Transform& camera, int view, float dt, bool dragging) {
    if (countViewMove < earlyEnd) {
        if (view == 0) distance = DistanceDefault;
        countViewMove += dt * SpeedCamMove;
        // At 0.95 pi Ease gives about 0.994; jumping to pi makes it 1, so this frame lands exactly
        // on the orbit.
        if (countViewMove >= earlyEnd) countViewMove = pi;
        const engine::Vector3 orbit = OrbitPosition();
        Place(camera, orbit, Looking(orbit, Target), Ease(countViewMove));
        // The paint view keeps the car in the middle all the way.
        if (view == 4) camera.SetRotation(Looking(camera.position(), Target));
        return;
    }
    if (view == 0 && !dragging) rotateView.y += dt * autoTurn * static_cast<float>(lastSens);
    const engine::Vector3 orbit = OrbitPosition();
    camera.SetPosition(orbit);
    camera.SetRotation(Looking(orbit, Target));
}

bool GarageOrbit::StepToAnchor(engine::Transform& camera, float dt, const engine::Vector3& anchor,
                               const engine::Vector3& look) {
    // A finished move stays at pi, so true comes back once per BeginMove.
    if (countViewMove >= pi) return false;
    countViewMove += dt * SpeedCamMove;
    const bool ended = countViewMove >= pi;
    if (ended) countViewMove = pi;
    Place(camera, anchor, Looking(anchor, look), Ease(countViewMove));
    return ended;
}
