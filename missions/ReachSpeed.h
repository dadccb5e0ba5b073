#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// A top-speed run: the shown speed (the car's forward speed x SpeedAdjust, "km/h") must reach
// GOALSPEED before the clock runs out; the car's engine may go to 300 meanwhile, its hard cap
// stays its own. The car is not moved: the run starts wherever the call finds it.
class ReachSpeed : public engine::Behaviour {
public:
    static constexpr float raisedTopSpeed = 300.0f;  // km/h, the engine's top while enabled

    // The live controller, for the extra-time button.
    static inline engine::Ref<ReachSpeed> Instance;

    engine::Ref<engine::Transform> SpawnStart;  // where the run is meant to begin; not used
    engine::Ref<engine::GameObject> kmh250;
    bool isFinnished = false;
    float mytime = 0.0f;
    bool isReach240 = false;
    float lastMaxRealSpeed = 0.0f;
    engine::Ref<engine::GameObject> ReachSpeedUI;
    engine::Ref<engine::Text> SpeedObjectif;
    engine::Ref<engine::Text> SpeedTimeleft;
    engine::Ref<engine::Text> SpeedSpeed;
    engine::Ref<engine::RectTransform> SpeedClampIndicateur;
    engine::Ref<engine::RectTransform> SpeedIndicateur;
    float GOALSPEED = 250.0f;  // shown km/h

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void ReachSpeedOK();
    void MissionOK();
    void missionFailed(const std::string& msg);
    void GetTime();

    void RefreshSpeedObjectif(const std::string& m, const engine::Color& color);
    void RefreshSpeedTimeleft(float t, bool forceWhite);
    void RefreshSpeedSpeed(float s);
    void RefreshSpeedIndicateur(float v);

private:
    float ShownSpeed() const;
    void ShowSpeed(float s);
    void RestoreTopSpeed();

    bool raised_ = false;  // this controller raised the car's top speed
};
