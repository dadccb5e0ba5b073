#include "vehicle/WaterExcept.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "vehicle/PlayerCarLayer.h"

void WaterExcept::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->layer() != PlayerCarLayer) return;
    exceptWater = true;
    ++nbCol;
}

void WaterExcept::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject()->layer() != PlayerCarLayer) return;
    // An exit without its entry (a volume moved onto the car) must not leave the count below
    // zero, or the next car would keep the exception after leaving.
    if (nbCol <= 1) exceptWater = false;
    nbCol = nbCol > 0 ? nbCol - 1 : 0;
}
