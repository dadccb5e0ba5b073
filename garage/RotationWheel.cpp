/*
 * Scales the turn by the frame time, so its rate does not depend on the frame rate.
 */
#include "garage/RotationWheel.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void RotationWheel::Update() {
    transform()->Rotate(direction, speed * engine::Time::deltaTime(), engine::Space::Self);
}
