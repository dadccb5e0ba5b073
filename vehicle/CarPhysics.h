#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle/TerrainTexture.h"
#include "vehiclekit/VehicleController.h"

class ManageMission;

// What the game asks of the player car's physics: drive commands onto the vehicle controller,
// drag presets, the speed the player is shown and the speed record, the fall into deep water,
// the painted body, and keeping the car's momentum when it hits a parked or traffic car.
// Speeds are m/s along the car's forward axis, negative when reversing; the controller's speed
// caps are km/h.
class CarPhysics : public engine::Behaviour {
public:
    static constexpr float driveDrag = 0.05f;
    static constexpr float rollOutDrag = 0.2f;  // the car rolls out when the throttle is let go
    static constexpr float driveAngularDrag = 0.5f;
    static constexpr float fullSpeed = 30.0f;        // m/s at which Speed01 reaches 1
    static constexpr float sinkAcceleration = 1.0f;  // m/s² once gravity is off in the water

    using DamageHandler = std::function<void()>;

    engine::Ref<engine::Rigidbody> body;
    engine::Prefab heliSplash;  // the splash of a fall into the water
    float Speed = 0.0f;
    float Speed01 = 0.0f;
    engine::Ref<ManageMission> manageMission;
    engine::Ref<VehicleController> vehicleController;
    std::optional<TerrainTexture> myTerrainTexture;
    engine::Vector3 currentVel;
    engine::Vector3 currentVelAngle;

    void InputMotor(float force);
    void InputSteer(float force);
    void InputBreak(float force);
    float GetMaxspeed() const;
    void SetMaxspeed(float kmh);
    float GetRealMaxspeed() const;
    void SetRealMaxspeed(float kmh);
    void ResetPhysics();
    void AddInertie(bool yes);
    void FailedWater();
    void NewCarDamage();
    void SetMainTexture();

    // GetCarDamageFunc: raised by NewCarDamage. Subscribing returns the id to unsubscribe with.
    std::uint64_t SubscribeCarDamage(DamageHandler handler);
    void UnsubscribeCarDamage(std::uint64_t id);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static constexpr const char* waterFailureText = "Don't fall in the water !";

private:
    void HookController();
    void SetUpDrift();
    void KeepMomentum(const engine::Collision& collision);
    void ReportLoss();
    void TraceSpeedLimit();

    struct Subscriber {
        std::uint64_t id;
        DamageHandler handler;
    };
    std::vector<Subscriber> GetCarDamageFunc;
    std::uint64_t nextSubscriber_ = 0;
    float tracedTop_ = -1.0f;  // km/h last written to the trace
    float tracedCap_ = -1.0f;
};
