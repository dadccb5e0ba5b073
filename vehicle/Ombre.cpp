/*
 * Places the shadow plane from a downward ray each frame, then updates the water spray. The ray's
 * last ground normal is kept in hit and shadowUp_ eases towards it, so the tilt changes smoothly
 * over bumps. UpdateSlipWater is the switch for each side's spray, and the flags it sets tell
 * FollowSpray which sides need their speed and the shared sound's volume adjusted.
 */
#include "vehicle/Ombre.h"

#include "core/Config.h"
#include "core/Utils.h"
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "vehicle/CarPhysics.h"

using engine::Vector3;
using engine::Mathf::Lerp;

void Ombre::Awake() {
    car_ = GetComponent<CarPhysics>();
    FindParts();
    // A material assigned beforehand wins over the plane's own.
    if (ombrePlane && !material) {
        if (auto* renderer = ombrePlane->GetComponent<engine::Renderer>())
            material = renderer->material();
    }
    if (material) newColor = material->color();
    // PlaceShadow uses this normal even when its ray misses, so it needs a valid direction before
    // the first hit.
    hit.normal = Vector3::up();
}

// Parts not set by the prefab are found among the car's children by name.
void Ombre::FindParts() {
    const auto child = [this](const char* name) -> engine::GameObject* {
        engine::Transform* found = transform()->Find(name);
        return found ? found->gameObject() : nullptr;
    };
    if (!ombrePlane) ombrePlane = child("OmbrePlane");
    if (!waterSlip) waterSlip = child("SlipWater");
    // The sprays and the sound are looked up on this object, so without it there is nothing more
    // to find.
    if (!waterSlip) return;
    const auto spray = [this](const char* name) -> engine::ParticleSystem* {
        engine::Transform* found = waterSlip->transform()->Find(name);
        return found ? found->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
    };
    if (!waterSlipL) waterSlipL = spray("WheelSlipWaterL");
    if (!waterSlipR) waterSlipR = spray("WheelSlipWaterR");
    if (!waterSound) waterSound = waterSlip->GetComponent<engine::AudioSource>();
}

void Ombre::Update() {
    PlaceShadow();
    FollowSpray();
}

void Ombre::PlaceShadow() {
    if (!ombrePlane || !engine::Application::showsPictures()) return;
    const engine::Transform* car = transform();
    const Vector3 origin = car->position() + Vector3::up() * rayHeight;
    engine::RaycastHit ground;
    // A miss counts as the full ray length, which puts the shadow at its lowest and faintest.
    float distance = rayLength;
    // Without a hit the last ground normal stays, so the shadow keeps its tilt.
    if (engine::Physics::Raycast(origin, Vector3::down(), ground, rayLength, layerMask,
                                 engine::QueryTriggerInteraction::Ignore)) {
        hit = ground;
        distance = ground.distance;
    }
    engine::Transform* plane = ombrePlane->transform();
    // Measured from the ray's start, not from the car. With the car's origin at ground level the
    // distance is 1, so the plane ends up 1 - (1 - 0.06) = 0.06 m above the ground.
    plane->SetPosition({origin.x, origin.y - (distance - shadowLift), origin.z});
    shadowUp_ = Utils::SmoothVector(shadowUp_, hit.normal, tiltFollow).normalized();
    plane->SetRotation(engine::Quaternion::FromToRotation(Vector3::up(), shadowUp_));
    // Turning in the plane's own space after the tilt spins it about the ground normal, so it
    // follows the car's heading and still lies along the slope.
    plane->Rotate(Vector3(0.0f, car->localEulerAngles().y, 0.0f), engine::Space::Self);
    if (material) {
        // At distance 1 the share is 1/20, giving an alpha of 0.87; at the full 20 m it is 0.3.
        newColor.a = Lerp(0.9f, 0.3f, distance / rayLength);
        material->SetColor(newColor);
    }
}

void Ombre::FollowSpray() {
    if (waterSlip)
        waterSlip->transform()->SetPositionAndRotation(transform()->position(),
                                                       transform()->rotation());
    // A failed mission ends the spray. The flags are cleared by the call, so each side is switched
    // off once and not every frame.
    if (Config::Step == Config::stepFinFailed) {
        if (activeWaterSlipL) UpdateSlipWater(0, false);
        if (activeWaterSlipR) UpdateSlipWater(1, false);
        return;
    }
    if (!activeWaterSlipL && !activeWaterSlipR) return;
    const float speed01 = car_ ? car_->Speed01 : 0.0f;
    if (activeWaterSlipL && waterSlipL)
        waterSlipL->SetStartSpeed(Lerp(0.0f, maxSpraySpeed, speed01));
    if (activeWaterSlipR && waterSlipR)
        waterSlipR->SetStartSpeed(Lerp(0.0f, maxSpraySpeed, speed01));
    if (waterSound) waterSound->SetVolume(Lerp(0.1f, 0.5f, speed01));
}

void Ombre::UpdateSlipWater(int side, bool on) {
    engine::ParticleSystem* spray = side == 0 ? waterSlipL.get() : waterSlipR.get();
    (side == 0 ? activeWaterSlipL : activeWaterSlipR) = on;
    Utils::EnableEmission(spray, on);
    if (!waterSound) return;
    if (!on) {
        // Both sides share one sound, so the second side entering water does not restart it.
        waterSound->Stop();
    } else if (!waterSound->isPlaying()) {
        waterSound->Play();
    }
}
