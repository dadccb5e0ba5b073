/*
 * Places its object behind the car in LateUpdate, once a target has been found. Yaw, height and
 * distance are smoothed separately and then joined into one position, from which the object looks
 * at a point above the car. Yaw and height continue from the transform itself, while the used
 * distance and the smoothing velocities live in fields.
 */
#include "hud/CarSmoothFollow.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

bool CarSmoothFollow::FindTarget() {
    if (target) return true;
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    if (!player) return false;
    target = player->transform();
    targetBody = player->GetComponent<engine::Rigidbody>();
    usedDistance_ = distance;
    return true;
}

void CarSmoothFollow::LateUpdate() {
    if (!FindTarget()) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform* self = transform();
    const engine::Vector3 car = target->position();
    const float wantedYaw = target->eulerAngles().y;
    const float yaw = engine::Mathf::SmoothDampAngle(self->eulerAngles().y, wantedYaw, yawVelocity_,
                                                     rotationSnapTime,
                                                     std::numeric_limits<float>::infinity(), dt);
    // The share is scaled by the frame time: 2.0 at 0.02 s closes 4% of the height gap.
    const float y = engine::Mathf::Lerp(self->position().y, car.y + height, heightDamping * dt);
    // Without a body the speed counts as 0 and the distance settles at its standing value. At 20
    // m/s it heads for 20 + 20 * 0.3 = 26 m.
    const float speed = targetBody ? targetBody->velocity().magnitude() : 0.0f;
    // A plain smoothing: a distance is no angle, so its gap must not wrap at 180.
    usedDistance_ = engine::Mathf::SmoothDamp(usedDistance_, distance + speed * distanceMultiplier,
                                              distanceVelocity_, distanceSnapTime,
                                              std::numeric_limits<float>::infinity(), dt);
    const engine::Vector3 behind =
        engine::Quaternion::Euler(0.0f, yaw, 0.0f) * engine::Vector3(0.0f, 0.0f, -usedDistance_);
    self->SetPosition(engine::Vector3(car.x, y, car.z) + behind);
    self->LookAt(car + engine::Vector3(0.0f, lookAtHeight, 0.0f));
}
