/*
 * Steers a car each frame from its current checkpoint and the obstacle rays, and clips the body's
 * velocity to the cap each physics step. In Update, Navigate runs before FixedRaycasts, so it
 * works with the rayInput and ignoreWaypointNow of the frame before; FeedCar then smooths the
 * steering, and Resetting may change gasDirection and the forced turn, which act from the next
 * frame. FixedUpdate supplies the Speed that Navigate and Resetting read. InitCheckPoint has to
 * run before there is a checkpoint to follow; until then the waypoint angle counts as 0 and the
 * rays alone steer.
 */
#include "traffic/ArrestAiController.h"

#include <algorithm>
#include <cmath>

#include "core/Utils.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "traffic/AITargetAllContainer.h"
#include "traffic/ArrestWaypointNetwork.h"
#include "traffic/ObstacleProbe.h"
#include "traffic/TrafficCar.h"

using engine::Vector3;

void ArrestAiController::Awake() {
    myParam2Point = Param2Point();
    carController = GetComponent<TrafficCar>();
    // With no front wheel Wheel0 stays unset, and FixedRaycasts measures the ray height from the
    // car's own position instead.
    if (carController && !carController->FrontWheels.empty() && carController->FrontWheels[0])
        Wheel0 = carController->FrontWheels[0]->transform();
    rigid = GetComponent<engine::Rigidbody>();
    arrestSpeedCoef = 0.0f;
    isWaitingPlayer = -1;
    currentMaxSpeed = originalMaxSpeed;
    // The player and the network are looked up when a chase needs them: every pooled car
    // wakes with one of these, and a scene-wide search each would cost more than the pool.
}

engine::Transform* ArrestAiController::FindPlayer() {
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    return player ? player->transform() : nullptr;
}

void ArrestAiController::InitCheckPoint() {
    if (!myCheckpointsContainer) {
        if (engine::GameObject* network =
                engine::GameObject::Find(ArrestWaypointNetwork::objectName))
            myCheckpointsContainer = network->GetComponent<AITargetAllContainer>();
    }
    if (!myCheckpointsContainer) {
        engine::Debug::LogWarning(
            "ArrestAiController: no waypoint network; the suspect follows its rays only");
        currentCheckpoint = nullptr;
        return;
    }
    // The search starts from where the car stands now, so the car must be placed and turned before
    // this call.
    currentCheckpoint = myCheckpointsContainer->GetCloseCheckpoint(*transform());
}

// The coefficient is a fraction added to the normal cap: with originalMaxSpeed 76, 0.25 gives 95
// km/h. Setting isWaitingPlayer back to -1 makes WaitForPlayer choose its cap afresh on its next
// call.
void ArrestAiController::SetSpeedCoef(float c) {
    arrestSpeedCoef = c;
    isWaitingPlayer = -1;
    currentMaxSpeed = originalMaxSpeed * (1.0f + c);
}

// Uses the coefficient already stored, so SetSpeedCoef goes first. The value lasts until
// SetSpeedCoef is called or WaitForPlayer changes state, as both compute the cap from
// originalMaxSpeed.
void ArrestAiController::SetCurrentMaxSpeed(float s) {
    currentMaxSpeed = s * (1.0f + arrestSpeedCoef);
}

void ArrestAiController::Update() {
    const float dt = engine::Time::deltaTime();
    Navigate(dt);
    FixedRaycasts(dt);
    FeedCar(dt);
    Resetting(dt);
    if (carController) carController->OnAIUpdateArrest(carSteer, carBrake, carGas);
}

void ArrestAiController::Navigate(float) {
    float distance = 0.0f, angle = 0.0f;
    if (currentCheckpoint) {
        const engine::Transform* car = transform();
        myParam2Point.calculParam(car->position(), currentCheckpoint->position(),
                                  car->eulerAngles().y);
        distance = myParam2Point.distanceXZ;
        angle = myParam2Point.angleXZ;
        // Distance and angle still belong to the waypoint just reached, so the new one affects
        // steering and slowing only from the next frame.
        if (distance < nextWaypointDistance && myCheckpointsContainer)
            currentCheckpoint =
                myCheckpointsContainer->GetNextCheckpoint(currentCheckpoint.get(), *car);
    }
    if (WaitIfPlayerTooFar) WaitForPlayer();
    const float w = std::clamp(angle / 100.0f, -1.0f, 1.0f);
    float s = w + rayInput;
    // In reverse the same wheel angle swings the nose the other way, so both terms change sign.
    // Going forward with ignoreWaypointNow running, the waypoint term is dropped so that it cannot
    // pull the car back into the obstacle.
    if (gasDirection != 1.0f) {
        s = -w - rayInput;
    } else if (ignoreWaypointNow > 0.0f) {
        s = rayInput;
    }
    steerInput = std::clamp(s, -1.0f, 1.0f);
    // At 15 m from the waypoint the factor is 0.8. Farther off, at 25 km/h or more, a steering of
    // 0.4 gives 0.86.
    if (currentCheckpoint && distance < slowDownDistance) {
        coefMaxSpeed = engine::Mathf::Lerp(0.6f, 1.0f, distance / slowDownDistance);
    } else if (Speed >= 25.0f && std::fabs(steerInput) > 0.15f) {
        coefMaxSpeed = engine::Mathf::Lerp(1.0f, 0.65f, std::fabs(steerInput));
    } else {
        coefMaxSpeed = 1.0f;
    }
    gasInput = 1.0f;
}

void ArrestAiController::WaitForPlayer() {
    if (!myPlayer) myPlayer = FindPlayer();
    if (!myPlayer) return;
    const float d = Utils::DistanceFast(myPlayer->position(), transform()->position());
    const float full = originalMaxSpeed * (1.0f + arrestSpeedCoef);
    // The cap is written only when the state changes, with -1 standing for undecided. With no
    // coefficient a far player halves it from 76 to 38 km/h.
    if (d > playerFarDistance && (isWaitingPlayer == -1 || isWaitingPlayer == 0)) {
        isWaitingPlayer = 1;
        currentMaxSpeed = 0.5f * full;
    } else if (d <= playerFarDistance && (isWaitingPlayer == 1 || isWaitingPlayer == -1)) {
        isWaitingPlayer = 0;
        currentMaxSpeed = full;
    }
}

void ArrestAiController::FixedRaycasts(float dt) {
    const engine::Transform* car = transform();
    const float height = (Wheel0 ? Wheel0->position().y : car->position().y) +
                         ObstacleProbe::rayHeight;
    const ObstacleProbe::Result probe = ObstacleProbe::Cast(
        *car, rigid.get(), height, obstacleLayers, {wideRayLength, tightRayLength, sideRayLength});
    raycasting = probe.hit;
    if (raycasting) {
        rayInput = probe.sum;
        // The return skips the countdown, so the waypoint stays ignored while the rays push hard.
        // Once they ease, 0.01 s is used up by a single frame at 60 frames a second. Rays that
        // cancel out, an equal push from left and right, do not renew it.
        if (std::fabs(rayInput) > 0.1f) {
            ignoreWaypointNow = 0.01f;
            return;
        }
    } else {
        rayInput = 0.0f;
    }
    if (ignoreWaypointNow > 0.0f) ignoreWaypointNow -= dt;
}

void ArrestAiController::FeedCar(float dt) {
    carGas = gasDirection * gasInput;
    if (ForceTurn > 0.0f) {
        ForceTurn -= dt;
        carSteer = static_cast<float>(ForceTurnSens) * 0.5f;
    } else {
        // Closes a share of the gap each frame: at 0.02 s a frame that is 5 percent, so from 0
        // towards 1 the steering first reaches 0.05.
        carSteer = engine::Mathf::Lerp(carSteer, steerInput, 2.5f * dt);
    }
    if (ForceBrake > 0.0f) {
        ForceBrake -= dt;
        if (std::fabs(carSteer) < 0.1f) carBrake = 200.0f;
    } else {
        carBrake = 0.0f;
    }
}

void ArrestAiController::Resetting(float dt) {
    const float forward =
        rigid ? transform()->InverseTransformDirection(rigid->velocity()).z : 0.0f;
    // Both tests must hold: at 4 km/h straight ahead the forward speed is 1.1 m/s, so a slow crawl
    // does not count as stuck.
    if (Speed <= 5.0f && forward < 1.0f) resetTime += dt;
    if (resetTime >= 1.0f && gasDirection == 1.0f) gasDirection = -1.0f;
    // The count goes on while the car backs slowly, so a car that is blocked behind as well gives
    // up after about 2 s, when the count goes from 1 to 3.
    if (gasDirection == -1.0f && (resetTime >= 3.0f || Speed >= 20.0f)) {
        gasDirection = 1.0f;
        ForceBrake = 0.2f;
        ForceTurn = 1.5f;
        ForceTurnSens = Utils::nbRandomSens();
        resetTime = 0.0f;
    }
}

void ArrestAiController::FixedUpdate() {
    if (!rigid) return;
    const Vector3 v = rigid->velocity();
    Speed = v.magnitude() * 3.6f;
    const float cap = currentMaxSpeed * coefMaxSpeed;
    // Scales the whole velocity, so the direction is kept: with a cap of 60 km/h, 72 becomes 60.
    // Speed keeps the value measured before the cut, and the test above 0 keeps the division from
    // a zero length.
    if (Speed > cap && Speed > 0.0f) rigid->SetVelocity(v / v.magnitude() * (cap / 3.6f));
}
