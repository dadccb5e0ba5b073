/*
 * Keeps a timestamp that is renewed while the car's up vector points above the horizon; once it is
 * too old, the car is lifted and levelled.
 */
#include "vehicle/FlipHelper.h"

#include "core/Config.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void FlipHelper::Start() {
    m_LastTimeUp = engine::Time::time();
}

void FlipHelper::Update() {
    if (Config::Step != Config::stepInGame) return;
    const float now = engine::Time::time();
    engine::Transform* car = transform();
    if (car->up().y > 0.0f) {
        m_LastTimeUp = now;
        return;
    }
    if (now - m_LastTimeUp <= MaxFlippedTime) return;
    car->SetPositionAndRotation(car->position() + engine::Vector3::up() * lift,
                                engine::Quaternion::Euler(0.0f, car->eulerAngles().y, 0.0f));
    // Restarts the wait, so another lift needs a full MaxFlippedTime again.
    m_LastTimeUp = now;
}
