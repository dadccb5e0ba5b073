/*
 * Moves the rig after its target in each fixed step and lays the shake on the child camera. The
 * two do not disturb each other: Follow writes the rig's world position, while RunShake writes
 * origin_Pos, which FixedUpdate then copies to the camera's local position. Shake only sets the
 * duration and strength that the next step uses.
 */
#include "minigame/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

using engine::Vector3;

namespace {

// A point inside the unit circle, uniformly.
engine::Vector2 InsideUnitCircle() {
    const float angle = engine::Random::Range(0.0f, 2.0f * engine::Mathf::PI);
    // The square root keeps the points even over the area: a quarter of them must fall within half
    // the radius, and a random value of 0.25 gives exactly 0.5.
    const float radius = std::sqrt(engine::Random::value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace

void CameraController::Awake() {
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    if (!camera) {
        if (auto* main = engine::Camera::main()) camera = main->transform();
    }
    if (camera) origin_Pos = camera->localPosition();
}

void CameraController::FixedUpdate() {
    const float dt = engine::Time::deltaTime();
    if (follow_Target) Follow(dt);
    RunShake(dt);
    if (camera) camera->SetLocalPosition(origin_Pos);
}

void CameraController::Follow(float dt) {
    using engine::Mathf::Clamp;
    using engine::Mathf::Lerp;
    lookAhead = Lerp(lookAhead, Clamp(lookAhead_Offset, -max_LookAhead, max_LookAhead),
                     dt * lookAhead_LerpRate);
    const Vector3 wanted = follow_Target->position() + follow_Target->right() * lookAhead;
    // Each step covers a share of the remaining gap: at rate 3 and a step of 0.02 s that is 6 %,
    // so the rig slows as it closes in. Clamping comes last, so the look-ahead cannot push it out
    // of bounds.
    Vector3 at = Vector3::Lerp(transform()->position(), wanted, dt * follow_Rate);
    const Vector3 low = minBounds + minBounds_Offset;
    at.x = Clamp(at.x, low.x, maxBounds.x);
    at.y = Clamp(at.y, low.y, maxBounds.y);
    at.z = Clamp(at.z, low.z, maxBounds.z);
    transform()->SetPosition(at);
}

// The shake moves the camera's rest position itself, so its last offset stays once it is over.
void CameraController::RunShake(float dt) {
    if (shake_Duration <= 0.0f) return;
    shake_Duration -= dt;
    if (shake_Duration <= 0.0f)
        shake_Intensity = engine::Mathf::Lerp(shake_Intensity, 0.0f, dt * shake_Decay);
    if (shake_Intensity > 0.1f) {
        const engine::Vector2 offset = InsideUnitCircle() * shake_Intensity;
        origin_Pos.x += offset.x;
        origin_Pos.y += offset.y;
    }
}

void CameraController::Shake(float duration, float intensity, bool forceIntensity) {
    if (!camera_Shake) return;
    // A request made during a shake can lengthen it but not shorten it; only forceIntensity can
    // weaken it.
    shake_Duration = std::max(shake_Duration, duration);
    shake_Intensity = forceIntensity ? intensity : std::max(shake_Intensity, intensity);
}
