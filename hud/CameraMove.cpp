/*
 * Moves the chase camera once per physics step. Place builds the wanted position from the lagged
 * heading and height, shortens it where a sphere cast hits something and puts the camera there;
 * UpdateLag then moves heading and height towards the car for the next step. The player's view
 * offset comes in through setRotate and fades in ReturnView. While there is no target, each step
 * looks for one, and StartView sets the lagged state before the first Place.
 */
#include "hud/CameraMove.h"

#include <cmath>

#include "core/Config.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace {

constexpr float returnSmoothTime = 0.6f;  // s
constexpr float returnMaxSpeed = 80.0f;   // degrees per second
constexpr float returnSnap = 0.1f;        // degrees

// Unit direction from the aim point to the camera at yaw 0. The rise is sin(elevation) against a
// depth of 1, so 19 degrees gives (0, 0.326, -1) before normalising, a slope of about 18 degrees.
engine::Vector3 BackwardUp(float elevation) {
    return engine::Vector3(0.0f, std::sin(elevation * engine::Mathf::Deg2Rad), -1.0f).normalized();
}

}  // namespace

void CameraMove::setRotate(const engine::Vector3& rotate) {
    rotateView += rotate;
    if (ModeAngle == 0 && rotateView.x < minAngle) rotateView.x = minAngle;
    // Wakes ReturnView again, which clears this flag once the offset has reached zero.
    isRotation = true;
}

void CameraMove::Awake() {
    if (auto* camera = GetComponent<engine::Camera>()) camera->SetNearClipPlane(nearClip);
}

void CameraMove::Start() {
    distance = currentDistance = DistanceDefault;
    backwardUp = BackwardUp(AngleDefault);
    rotateView = engine::Vector3(0.0f, -110.0f, 0.0f);
    if (FindTarget()) StartView();
}

// The view starts 110 degrees to the car's side; the view return swings it behind the car.
void CameraMove::StartView() {
    targetPosition = target->position() + engine::Vector3::up() * UpDefault;
    const float yaw = target->eulerAngles().y;
    normalCam =
        targetPosition + engine::Quaternion::Euler(rotateView.x, yaw + rotateView.y, rotateView.z) *
                             backwardUp * distance;
    currentHeight = normalCam.y;
    // Heading and height start without a gap, so the first steps have no lag to catch up with.
    currentRotationAngle = yaw;
    // Seen from there from the first frame on, before any physics step has placed it.
    PlaceAt(normalCam);
}

void CameraMove::FixedUpdate() {
    if (Config::Step == Config::stepFinFailed) return;
    ChaseStep(engine::Time::deltaTime());
}

void CameraMove::ChaseStep(float dt) {
    if (!target) {
        if (!FindTarget()) return;
        StartView();
    }
    Place(dt);
    UpdateLag();
}

bool CameraMove::FindTarget() {
    if (target) return true;
    if (engine::GameObject* player = engine::GameObject::Find("Player")) {
        target = player->transform();
        return true;
    }
    // The search repeats every step while the car is missing, so the flag keeps the log to one
    // warning.
    if (!missingTargetLogged_) {
        engine::Debug::LogWarning("CameraMove: no \"Player\" object to follow yet");
        missingTargetLogged_ = true;
    }
    return false;
}

void CameraMove::ReturnView(float dt) {
    if (!isRetourAngleNormal || !isRotation) return;
    // The smoothing only creeps towards zero, so a rest below 0.1 degrees on all three axes is set
    // to exactly zero and the return ends.
    if (std::fabs(rotateView.x) < returnSnap && std::fabs(rotateView.y) < returnSnap &&
        std::fabs(rotateView.z) < returnSnap) {
        rotateView = engine::Vector3::zero();
        isRotation = false;
        return;
    }
    rotateView = engine::Vector3::SmoothDamp(rotateView, engine::Vector3::zero(), velocity,
                                             returnSmoothTime, returnMaxSpeed, dt);
}

engine::Vector3 CameraMove::ViewDirection() const {
    return engine::Quaternion::Euler(rotateView.x, currentRotationAngle + rotateView.y,
                                     rotateView.z) *
           backwardUp;
}

void CameraMove::Place(float dt) {
    ReturnView(dt);
    if (isFollowPitch) backwardUp = BackwardUp(target->eulerAngles().x + AngleDefault);
    direction = ViewDirection();
    targetPosition =
        target->position() + engine::Vector3::up() * UpDefault + target->right() * RightDefault;
    const engine::Vector3 wanted = targetPosition + direction * distance;
    // The height is the lagged one, not the wanted one, so the line from aim point to camera
    // differs from `direction` and has to be worked out again for the cast.
    normalCam = engine::Vector3(wanted.x, currentHeight, wanted.z);
    distanceFromheli = distance;
    newDirection = (normalCam - targetPosition).normalized();

    const float easeOut = dezoom * dt;
    // A trigger volume is no obstacle to the view.
    if (engine::Physics::SphereCast(targetPosition, radiusCam, newDirection, hit, distanceFromheli,
                                    layerMask, engine::QueryTriggerInteraction::Ignore)) {
        // A nearer obstacle pulls the camera in at once, while a farther one lets it out by at
        // most easeOut. With 2.5 m/s and a 0.02 s step that is 0.05 m: from 4 m, with a hit at 6
        // m, it moves to 4.05 m.
        if (hit.distance > currentDistance + easeOut) {
            currentDistance += easeOut;
        } else {
            currentDistance = hit.distance;
        }
    } else if (currentDistance >= distanceFromheli) {
        // Fully out, normalCam is used as it is: with the lagged height its distance from the aim
        // point need not equal `distance`.
        PlaceAt(normalCam);
        return;
    } else {
        currentDistance = std::min(currentDistance + easeOut, distanceFromheli);
    }
    PlaceAt(targetPosition + newDirection * currentDistance);
}

void CameraMove::PlaceAt(const engine::Vector3& position) {
    transform()->SetPosition(position);
    transform()->LookAt(targetPosition);
}

// Runs after Place, so a step is drawn with the lag left by the step before. The height aimed for
// is that of the unobstructed camera.
void CameraMove::UpdateLag() {
    direction = ViewDirection();
    normalCam = targetPosition + direction * distance;
    const float yaw = target->eulerAngles().y;
    if (DynamicCam) {
        // LerpAngle takes the short way round: from 350 towards 10 degrees, a share of 0.13 moves
        // the heading 2.6 degrees, to 352.6.
        currentRotationAngle = engine::Mathf::LerpAngle(currentRotationAngle, yaw, rotationDamping);
        currentHeight = engine::Mathf::Lerp(currentHeight, normalCam.y, heightDamping);
    } else {
        currentRotationAngle = yaw;
        currentHeight = normalCam.y;
    }
}
