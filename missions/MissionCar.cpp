/*
 * Reaches the player's car for the mission code by looking up "Player" at each call and keeping no
 * pointer, so a car that was replaced or removed is noticed at once. An action whose car or
 * component is missing does nothing.
 */
#include "missions/MissionCar.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/GyroManage.h"
#include "vehicle/PlayerMove.h"

engine::GameObject* MissionCar::Object() {
    return engine::GameObject::Find("Player");
}

CarPhysics* MissionCar::Physics() {
    engine::GameObject* car = Object();
    return car ? car->GetComponent<CarPhysics>() : nullptr;
}

PlayerMove* MissionCar::Move() {
    engine::GameObject* car = Object();
    return car ? car->GetComponent<PlayerMove>() : nullptr;
}

engine::Rigidbody* MissionCar::Body() {
    engine::GameObject* car = Object();
    return car ? car->GetComponent<engine::Rigidbody>() : nullptr;
}

void MissionCar::Stop() {
    if (engine::Rigidbody* body = Body()) {
        body->SetVelocity(engine::Vector3::zero());
        // Without this the car would stay in place but go on spinning.
        body->SetAngularVelocity(engine::Vector3::zero());
    }
}

void MissionCar::SetDrag(float drag) {
    if (engine::Rigidbody* body = Body()) body->SetDrag(drag);
}

// Works on CarPhysics, while Reset below works on PlayerMove; neither stands in for the other.
void MissionCar::ResetPhysics() {
    if (CarPhysics* physics = Physics()) physics->ResetPhysics();
}

void MissionCar::Reset(bool turn) {
    if (PlayerMove* move = Move()) move->Reset(turn);
}

void MissionCar::ForceLights(bool on) {
    engine::GameObject* car = Object();
    if (GyroManage* lights = car ? car->GetComponent<GyroManage>() : nullptr)
        lights->SetForceGyro(on);
}
