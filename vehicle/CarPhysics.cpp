/*
 * Connects the player's car body to its controller, the missions and its looks. Awake finds the
 * components and installs the controller's callbacks, Start applies tyres, smoke and paint, and
 * the Input and speed limit methods pass values on to the controller, doing nothing when there is
 * none. FixedUpdate records the velocities before each physics step, and the collision handler
 * relies on them to undo a hit. Falling into water changes drag and gravity until ResetPhysics,
 * and reports the mission as lost.
 */
#include "vehicle/CarPhysics.h"

#include <cmath>

#include "core/Config.h"
#include "core/Utils.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Trace.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Cubemap.h"
#include "engine/render/Terrain.h"
#include "missions/ManageMission.h"
#include "missions/MissionResult.h"
#include "vehicle/CarInfoInGame.h"
#include "vehicle/ITouchedByPlayer.h"
#include "vehicle/PaintFile.h"

using engine::Vector3;

namespace {

constexpr float waterDrag = 5.0f;
constexpr float waterAngularDrag = 0.8f;
// N·m·s about the car's own axes: the car tips nose first and rolls to a random side.
constexpr float waterTipImpulse = 30000.0f;
// Used for the turns about both the y and the z axis.
constexpr float waterRollImpulse = 20000.0f;

// Searches the parents too, so a collider on a child of the terrain counts.
bool IsTerrain(const engine::Collider& ground) {
    return ground.gameObject()->GetComponentInParent<engine::Terrain>() != nullptr;
}

}  // namespace

void CarPhysics::Awake() {
    body = GetComponent<engine::Rigidbody>();
    vehicleController = GetComponent<VehicleController>();
    if (engine::GameObject* missions = engine::GameObject::Find("Missions")) {
        manageMission = missions->GetComponent<ManageMission>();
    }
    HookController();
    SetUpDrift();
}

// The callbacks live in the controller, so they hold a Ref and test it before use instead of
// relying on this component still being there. Layer 0 is the answer for ground that is not
// terrain, and also before Start has created the terrain lookup.
void CarPhysics::HookController() {
    if (!vehicleController) return;
    engine::Ref<CarPhysics> self(this);
    vehicleController->onCrash = [self] {
        if (self) self->NewCarDamage();
    };
    vehicleController->groundLayerAt = [self](const Vector3& position,
                                              const engine::Collider& ground) {
        if (!self || !self->myTerrainTexture || !IsTerrain(ground)) return 0;
        return self->myTerrainTexture->GetTextureID(position);
    };
}

// Must run once per controller, as the anti-roll values are divided in place: a second call would
// leave 1 / 2.25 of the original instead of 1 / 1.5.
void CarPhysics::SetUpDrift() {
    if (!vehicleController) return;
    if (Config::MODE_DRIFT) {
        // Softer anti-roll lets the body lean into a slide.
        vehicleController->antiRollFrontHorizontal /= 1.5f;
        vehicleController->antiRollRearHorizontal /= 1.5f;
        vehicleController->applyCounterSteering = true;
    } else {
        vehicleController->useExhaustFlame = false;
    }
}

// The terrain and the tyres are in place once everything has woken up.
void CarPhysics::Start() {
    myTerrainTexture.emplace(engine::Terrain::activeTerrain());
    if (vehicleController) {
        VehicleController::SetSmokeColor(*vehicleController, 0, Config::COLORSMOKE);
        VehicleController::ChangeWheelsFromRes(*vehicleController, Config::TIRE);
    }
    SetMainTexture();
    TraceSpeedLimit();
}

// The engine's top speed and the hard cap, in the trace at creation and whenever either
// changes, whoever changed it (a mission, a call's cap, a bought boost).
void CarPhysics::TraceSpeedLimit() {
    if (!vehicleController) return;
    const float top = vehicleController->maxspeed, cap = vehicleController->maximumBrideSpeed;
    // Exact comparison is right here, since the values are compared with stored copies of
    // themselves. The setters call this at once, and Update catches changes written straight to
    // the controller.
    if (top == tracedTop_ && cap == tracedCap_) return;
    tracedTop_ = top;
    tracedCap_ = cap;
    engine::Trace::Emit("speedLimit").Float("top", top).Float("cap", cap);
}

void CarPhysics::Update() {
    TraceSpeedLimit();
    if (!body) return;
    // Signed speed along the car's nose: sliding sideways does not count and reversing is
    // negative. Moving at 20 m/s at 60 degrees to the nose gives 10.
    Speed = Vector3::Dot(body->velocity(), transform()->forward());
    // The record is left alone while a mission step is set.
    if (Speed > Config::MaxSpeed && Config::MissionStep == Config::mstepNone)
        Config::MaxSpeed = Speed;
    Speed01 = engine::Mathf::Clamp01(std::fabs(Speed / fullSpeed));
}

void CarPhysics::FixedUpdate() {
    if (!body) return;
    // Keeps the state from before the step, because by the time a collision is reported the body's
    // own velocity already contains the impact.
    currentVel = body->velocity();
    currentVelAngle = body->angularVelocity();
    // Applied per physics step, so the car sinks at the same rate whatever the frame rate.
    if (!body->useGravity())
        body->AddForce(Vector3::down() * sinkAcceleration, engine::ForceMode::Acceleration);
}

void CarPhysics::OnCollisionEnter(const engine::Collision& collision) {
    KeepMomentum(collision);
}

// A parked or traffic car gives way instead of stopping the player dead: it becomes a free body
// and the player's car goes on as it was one physics step before the hit.
void CarPhysics::KeepMomentum(const engine::Collision& collision) {
    if (!body || !collision.gameObject) return;
    engine::Rigidbody* otherBody = collision.rigidbody;
    // The collider may sit on a child of the body, so both objects are tested for the tag.
    const engine::GameObject* owner = otherBody ? otherBody->gameObject() : collision.gameObject;
    const auto tagged = [&](std::string_view tag) {
        return collision.gameObject->CompareTag(tag) || owner->CompareTag(tag);
    };
    const bool traffic = tagged("TrafficCar");
    if (!traffic && !tagged("RigidKine")) return;
    ITouchedByPlayer* hook =
        traffic ? collision.gameObject->GetComponentInParent<ITouchedByPlayer>() : nullptr;
    // A traffic car with a hook handles the touch itself, and its body is not changed here.
    // Without one, the body is simply made non-kinematic so that it can be pushed away.
    if (hook) {
        hook->OnTouchedByPlayer();
    } else if (otherBody) {
        otherBody->SetIsKinematic(false);
    }
    // Overwrites what the impact did to the car, both its speed and its spin.
    body->SetVelocity(currentVel);
    body->SetAngularVelocity(currentVelAngle);
}

void CarPhysics::InputMotor(float force) {
    if (!vehicleController) return;
    vehicleController->gasInput = force;
    vehicleController->brakeInput = engine::Mathf::Clamp01(-force);
}

void CarPhysics::InputSteer(float force) {
    if (vehicleController) vehicleController->steerInput = engine::Mathf::Clamp(force, -1.0f, 1.0f);
}

void CarPhysics::InputBreak(float force) {
    if (vehicleController) vehicleController->handbrakeInput = force;
}

// Reads the hard cap, which is separate from the engine's top speed in GetRealMaxspeed. Without a
// controller both return 0.
float CarPhysics::GetMaxspeed() const {
    return vehicleController ? vehicleController->maximumBrideSpeed : 0.0f;
}

void CarPhysics::SetMaxspeed(float kmh) {
    if (vehicleController) vehicleController->maximumBrideSpeed = kmh;
    TraceSpeedLimit();
}

float CarPhysics::GetRealMaxspeed() const {
    return vehicleController ? vehicleController->maxspeed : 0.0f;
}

void CarPhysics::SetRealMaxspeed(float kmh) {
    if (vehicleController) vehicleController->maxspeed = kmh;
    TraceSpeedLimit();
}

// Undoes the drag and gravity changes of FailedWater and AddInertie; the car keeps its current
// velocity.
void CarPhysics::ResetPhysics() {
    if (!body) return;
    body->SetDrag(driveDrag);
    body->SetAngularDrag(driveAngularDrag);
    body->SetUseGravity(true);
}

// Changes linear drag only, and false restores the driving value whatever was set before.
void CarPhysics::AddInertie(bool yes) {
    if (body) body->SetDrag(yes ? rollOutDrag : driveDrag);
}

// The loss is reported even without a body, and the failure text is set first so that it is in
// place when LostMission runs.
void CarPhysics::FailedWater() {
    if (body) {
        body->SetUseGravity(false);
        body->SetDrag(waterDrag);
        body->SetAngularDrag(waterAngularDrag);
        // Two separate draws, so the directions about y and z are chosen independently.
        const float roll = waterRollImpulse * static_cast<float>(Utils::nbRandomSens());
        const float yaw = waterRollImpulse * static_cast<float>(Utils::nbRandomSens());
        body->AddRelativeTorque(Vector3(waterTipImpulse, roll, yaw), engine::ForceMode::Impulse);
    }
    if (heliSplash) heliSplash.Instantiate(transform()->position(), engine::Quaternion::identity());
    Config::failedExplication = waterFailureText;
    ReportLoss();
}

void CarPhysics::ReportLoss() {
    ManageMission* manager = manageMission ? manageMission.get() : Config::myMissionManager.get();
    if (!manager) {
        engine::Debug::LogWarning(
            "CarPhysics: no mission lifecycle in the scene to report the loss to");
        return;
    }
    // A result is reported only while the mission is being played, but LostMission is called in
    // any step. The step and the time left are read before that call, which could change them.
    if (Config::MissionStep == Config::mstepInGame)
        MissionResult::Report(false, "water", MissionResult::TimeLeft());
    manager->LostMission();
}

// The returned id is the only handle for unsubscribing. Ids keep counting up, so an old one cannot
// remove a newer handler.
std::uint64_t CarPhysics::SubscribeCarDamage(DamageHandler handler) {
    GetCarDamageFunc.push_back({++nextSubscriber_, std::move(handler)});
    return nextSubscriber_;
}

void CarPhysics::UnsubscribeCarDamage(std::uint64_t id) {
    std::erase_if(GetCarDamageFunc, [id](const Subscriber& s) { return s.id == id; });
}

void CarPhysics::NewCarDamage() {
    // A handler may unsubscribe itself (or another) while the event is raised.
    const std::vector<Subscriber> subscribers = GetCarDamageFunc;
    for (const Subscriber& s : subscribers) {
        if (s.handler) s.handler();
    }
}

// Paint and reflection are independent: a car without an ID or a saved texture still gets its
// reflection.
void CarPhysics::SetMainTexture() {
    const CarInfoInGame* info = GetComponent<CarInfoInGame>();
    engine::Renderer* renderer = info ? info->BodyRenderer.get() : nullptr;
    if (!renderer) return;
    const auto& materials = renderer->materials();
    if (info->matIndex < 0 || info->matIndex >= static_cast<int>(materials.size())) {
        engine::Debug::LogWarning("CarPhysics: the body has no material " +
                                  std::to_string(info->matIndex));
        return;
    }
    engine::Material& material = *materials[info->matIndex];
    if (!info->ID.empty() && PaintFile::Apply(material, info->ID, nullptr) && Config::DEBUG)
        Utils::Log("Load texture from Disk");
    // The setting picks the resource by number, so 2 loads "renderer/cuberenderer2". If it does
    // not load, the material keeps the cubemap it had.
    const std::string cube = "renderer/cuberenderer" + std::to_string(Config::RENDERER);
    if (auto reflection = engine::Resources::Load<engine::Cubemap>(cube))
        material.SetTexture("_Cube", std::move(reflection));
}
