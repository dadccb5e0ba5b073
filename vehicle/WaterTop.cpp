/*
 * Reacts to the player car's sensors crossing this water volume. Enter and exit both pass through
 * Counts, then the sensor's tag decides: the roof fails the car, a wheel sensor moves its side's
 * counter. The spray switches on when a counter leaves zero and off when it returns there.
 */
#include "vehicle/WaterTop.h"

#include "core/Config.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/Ombre.h"
#include "vehicle/PlayerCarLayer.h"

namespace {

// The car the sensor belongs to: the object of its rigid body.
engine::GameObject* CarOf(engine::Collider& sensor) {
    engine::Rigidbody* body = sensor.attachedRigidbody();
    return body ? body->gameObject() : sensor.gameObject();
}

}  // namespace

bool WaterTop::Counts(const engine::Collider& other) {
    if (other.gameObject()->layer() != PlayerCarLayer) return false;
    // Looked up at the first car, so a tunnel built after the water still counts.
    if (!myTunnel) myTunnel = GetComponentInChildren<WaterExcept>(true);
    return !(myTunnel && myTunnel->exceptWater);
}

void WaterTop::OnTriggerEnter(engine::Collider& other) {
    if (!Config::Driving()) return;
    if (!Counts(other)) return;
    if (other.CompareTag("TopWater")) {
        if (auto* car = CarOf(other)->GetComponent<CarPhysics>()) car->FailedWater();
    } else if (other.CompareTag("SlipWaterL")) {
        if (nbColL++ == 0) Spray(other, 0, true);
    } else if (other.CompareTag("SlipWaterR")) {
        if (nbColR++ == 0) Spray(other, 1, true);
    }
}

void WaterTop::OnTriggerExit(engine::Collider& other) {
    // No drive check here: the spray must still stop when the car leaves the water after the drive
    // has ended.
    if (!Counts(other)) return;
    int* counter = other.CompareTag("SlipWaterL")
                       ? &nbColL
                       : (other.CompareTag("SlipWaterR") ? &nbColR : nullptr);
    if (!counter) return;
    // An exit whose entry was not counted would leave -1, and the next entry would then not start
    // the spray.
    if (--*counter <= 0) {
        *counter = 0;
        Spray(other, counter == &nbColL ? 0 : 1, false);
    }
}

void WaterTop::Spray(engine::Collider& other, int side, bool on) {
    if (auto* ombre = CarOf(other)->GetComponent<Ombre>()) ombre->UpdateSlipWater(side, on);
}
