#pragma once

#include <string>

#include "core/Config.h"
#include "core/Param2Point.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "missions/RadarArrow.h"
#include "traffic/ArrestMissionBase.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine
class TrafficCar;

// The arrest mission: the suspect drives on in traffic until the player comes within 90 m,
// then flees; every contact callback with the player while the mission runs adds damage, and
// at the threshold the suspect is stopped, "Great Job !" shows and the win follows 0.8 s later.
// The only loss is the clock.
class ArrestationMain : public ArrestMissionBase {
public:
    static constexpr float fleeDistance = 90.0f;     // m, on the ground plane
    static constexpr float damagePerSecond = 0.15f;  // of contact
    static constexpr float winDelay = 0.8f;          // s after the arrest
    static constexpr float lossBelow = 1.0f;         // s left

    // The live controller, for the extra-time button.
    static inline engine::Ref<ArrestationMain> Instance;

    bool isFinnished = false;  // the arrest has succeeded
    Param2Point myParam2Point;
    float mytime = 0.0f;
    engine::Ref<engine::Transform> myPlayer;
    engine::Ref<TrafficCar> aiCar;
    float CarDamage = 0.0f;
    float NeedDamage = 0.9f;
    Config::ProfileType aiProfile = Config::ProfileType::Calm;
    engine::Ref<engine::GameObject> MissionUI;
    engine::Ref<engine::Text> ArrestTimeleft;
    engine::Ref<engine::Text> ArrestObjectif;
    engine::Ref<engine::Text> ArrestProfile;
    engine::Ref<engine::RectTransform> ArrestRadar;
    engine::Ref<engine::Image> ArrestProgress;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SetCarDamage() override;
    void AIFailedWater();
    void MissionOK();
    void missionFailed(const std::string& msg);
    void gettime();

    void RefreshArrestTimeleft(float t, bool forceWhite);
    void RefreshArrestObjectif(const std::string& m);
    void RefreshArrestProfile(const std::string& m);
    void RefreshArrestRadar(float a);
    void RefreshArrestProgress(float p);

private:
    void ResetSuspectDriver();
    void RunClock(float dt);
    void Finish(bool water);
    void EndOfMission();

    RadarArrow radar_;
};
