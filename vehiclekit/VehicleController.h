#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "vehiclekit/AutomaticGearbox.h"
#include "vehiclekit/BehaviourPreset.h"
#include "vehiclekit/EngineTorqueCurve.h"
#include "vehiclekit/VehicleSteering.h"
#include "vehiclekit/VehicleWheel.h"

namespace engine {
class AudioSource;
class Collider;
class Rigidbody;
}  // namespace engine

// Drives a car's wheel colliders: engine torque curve, automatic gears, brakes and handbrake,
// smoothed speed-dependent steering, anti-roll bars, a hard speed cap, skid and crash detection.
// Speeds in km/h. The game talks to it through its input fields and hooks; the package never
// sees game code.
class VehicleController : public engine::Behaviour {
public:
    // Set before a car is created (start-up); a car reads it when it wakes up.
    static inline int behaviourPreset = BehaviourPreset::Custom;
    // The first live controller; a later one destroys its own object.
    static VehicleController* Instance() { return instance_.get(); }
    // The top speed a watched speed-boost video adds, km/h.
    static constexpr float adSpeedKmh = 50.0f;
    // The channel's rewarded video and toast, for AdSpeed. `onRewarded` says whether the boost
    // reached its car: a video that ends after the car has gone boosts nothing.
    static inline std::function<void(std::function<bool()> onRewarded)> openVideo;
    static inline std::function<void(const std::string&)> showTip;

    // Inputs: 0..1, steering -1 (left) .. 1 (right). Written by the poll or by other code.
    float gasInput = 0.0f;
    float brakeInput = 0.0f;
    float handbrakeInput = 0.0f;
    float steerInput = 0.0f;
    // Player-driven: inputs are polled every frame from VehicleInputSource::Current().
    bool pollInput = true;
    engine::KeyCode handbrakeKey = engine::KeyCode::Space;

    float maxspeed = 240.0f;           // engine top speed
    float maximumBrideSpeed = 240.0f;  // hard cap, set to maxspeed on creation
    float reverseSpeed = 35.0f;

    float engineTorque = 800.0f;  // N·m at the crank at the curve's peak
    float brakeTorque = 3000.0f;  // N·m per wheel at full brake
    float maxEngineRPM = 7000.0f;
    float minEngineRPM = 1000.0f;
    EngineTorqueCurve torqueCurve;
    AutomaticGearbox gearbox;
    VehicleSteering steering;
    bool applyCounterSteering = false;
    float counterSteerFactor = 1.0f;
    // Stability control: beyond the preset's slide angle the yaw that feeds the slide is damped
    // at this rate (1/s), so a slide stays a slide and does not become a spin.
    float stabilityControl = 6.0f;

    // Anti-roll bars: N per unit of travel difference between the two wheels of an axle.
    float antiRollFrontHorizontal = 9000.0f;
    float antiRollRearHorizontal = 7000.0f;
    bool useExhaustFlame = true;

    // A hit at this speed along the contact normal (m/s) or harder is a crash.
    float crashSpeed = 6.0f;
    float crashCooldown = 0.5f;  // s; one crash per impact, however many colliders touch
    engine::AudioSource* crashSound = nullptr;

    std::vector<VehicleWheel> wheels;
    // Smoke start colour per ground index.
    std::array<engine::Color, 4> smokeColors{engine::Color::white(), engine::Color::white(),
                                             engine::Color::white(), engine::Color::white()};
    // Grip factor per ground layer reported by groundLayerAt.
    std::vector<float> groundGrip{1.0f, 0.8f, 0.7f, 0.6f};
    std::optional<engine::Vector3> centerOfMass;

    // Hooks the game fills in.
    std::function<void()> onCrash;
    std::function<int(const engine::Vector3& position, const engine::Collider& ground)>
        groundLayerAt;
    std::function<void(int wheel, bool skidding)> onSkid;
    std::function<void()> onExhaustFlame;

    float speedKmh() const { return speedKmh_; }
    float forwardSpeed() const { return forwardSpeed_; }  // m/s, negative backwards
    float engineRPM() const { return gearbox.engineRpm(); }
    int currentGear() const { return gearbox.gear(); }
    bool reversing() const { return reversing_; }
    bool isSkidding(int wheel) const;
    engine::Rigidbody* body() const { return body_.get(); }

    static void SetSmokeColor(VehicleController& car, int groundIndex, const engine::Color& color);
    // Puts tyre model "tire/Tire" + n on every wheel model.
    static void ChangeWheelsFromRes(VehicleController& car, int tyre);
    // Offers a rewarded video; when watched, the car gets more torque, revs and top speed.
    void AdSpeed();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void FindWheels();
    void ApplyPreset();
    void PollInput();
    void SanitizeInputs();
    void Steer(float dt);
    void Drive(float dt);
    float WheelRpm() const;
    void UpdateGroundGrip();
    void AntiRoll();
    void Stabilize(float dt);
    void CapSpeed();
    void DetectSkids();

    static inline engine::Ref<VehicleController> instance_;

    engine::Ref<engine::Rigidbody> body_;
    std::vector<engine::WheelFrictionCurve> baseForward_;
    std::vector<engine::WheelFrictionCurve> baseSideways_;
    std::vector<bool> skidding_;
    BehaviourPreset preset_;
    float speedKmh_ = 0.0f;
    float forwardSpeed_ = 0.0f;
    float lastCrash_ = -1e9f;
    float lastMaxspeed_ = 240.0f;
    float lastBride_ = 240.0f;
    bool reversing_ = false;
    bool warnedNoInput_ = false;
    bool warnedBadInput_ = false;
};
