/*
 * Converts the Euler angles once, then reapplies that rotation every LateUpdate.
 */
#include "vehicle/KeepUpright.h"

#include "engine/core/Transform.h"

void KeepUpright::Awake() {
    WantedRot = engine::Quaternion::Euler(KeepRot);
}

void KeepUpright::LateUpdate() {
    transform()->SetRotation(WantedRot);
}
