#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "missions/OneTypeMission.h"

namespace engine {
class AudioSource;
class Material;
class Transform;
}  // namespace engine
namespace trafficsim {
class TrafficSpawner;
}
class ArrestBeacon;
class CanvasMission;
class MapGui;
class OneRMission;
class TrafficCar;

// The 911 dispatcher of the city. While the player drives freely it counts down to the next
// call, takes it from a fixed order that survives restarts ("currentmission"), prepares it
// (reward, time limit, message; for an arrest the suspect's profile and cause and the suspect
// itself among the traffic) and offers it in the call panel for 17 s. Accepting hands the call
// to the mission lifecycle; refusing, or letting the offer run out, discards it.
class PoliceCity : public engine::Behaviour {
public:
    static constexpr float acceptTime = 17.0f;        // s to accept an offer
    static constexpr float retryAfterFailure = 4.0f;  // s when a call cannot be offered
    static constexpr float afterMissionMin = 35.0f;   // s after an accepted call, plus...
    static constexpr int afterMissionSpread = 8;      // ...0 to 7 more
    static constexpr int profileCount = 9;
    static constexpr float debugWinDelay = 0.8f;  // s

    engine::Ref<CanvasMission> myMissionUI;
    engine::Ref<engine::AudioSource> InstructionBegin;  // ring of an offer
    engine::Ref<engine::AudioSource> InstructionEnd;    // a refused or expired offer
    std::vector<int> MissionOrderID;
    float TimeBeforeMissionAwake = 10.0f;
    float TimeBeforeMissionAfterDecline = 10.0f;
    float TimeBeforeMission = 0.0f;
    float TimeToAccept = 0.0f;  // 0: no offer
    std::vector<std::string> ArrestCause;
    std::vector<std::string> ArrestCauseCN;
    // One suspect-marker material per cause index; at least as long as the longer cause list.
    std::vector<std::shared_ptr<engine::Material>> matArrestBeacon;
    engine::Ref<trafficsim::TrafficSpawner> trafficSpawner;
    engine::Ref<ArrestBeacon> myArrestBeacon;
    engine::Ref<MapGui> myMap;
    std::vector<OneTypeMission> allTypeMission;
    std::vector<std::shared_ptr<OneRMission>> allMissions;  // every call of the groups, in order
    engine::Ref<TrafficCar> currentArrestCar;

    // Test set-up: no countdown; the direct call is offered at once and may be won or lost
    // 0.8 s later; a panel offers any call by its ID.
    bool IsDebug = false;
    std::shared_ptr<OneRMission> DirectMission;
    bool DirectWin = false;
    bool DirectLose = false;
    int nbmission = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

    void LaunchInstruction(int id);
    void OnClickAcceptMission();
    void OnClickRefuseMission();
    void EndMission();
    void PauseTraffic(bool yes, bool setSpeedInit);
    void ArrestMissionEnd();
    std::shared_ptr<OneRMission> ChoosePredefinedMission();
    std::shared_ptr<OneRMission> ChooseRandomMission();
    std::shared_ptr<OneRMission> GetMissionFromID(int id);
    bool InitMission(OneRMission& call);
    TrafficCar* ArrestMissionInit(int cause);
    // Before a retried arrest runs again: the same suspect is marked again while it is still out
    // in traffic, may be arrested and has not crashed, otherwise a new one is chosen. Without
    // this the retried suspect would neither flee nor take damage. False when none is found.
    bool MarkSuspectAgain();

    // An offer is open.
    bool offering() const { return TimeToAccept > 0.0f; }

private:
    void CountDown(float dt);
    void RunOffer(float dt);
    void Refuse();
    void EndOffer();
    void MarkSuspect(TrafficCar* car, int cause);
    void ReleaseSuspect();
    std::vector<TrafficCar*> PoolCars() const;
    engine::Transform* Player() const;
    const std::vector<std::string>& Causes(bool chinese) const;
    void PrepareArrest(OneRMission& call);
    void WriteTimeLimit(OneRMission& call) const;
    void TraceOffer(const OneRMission& call) const;
    void StartTestMode();

    int lastOrderIndex_ = -1;
    bool emptyOrderLogged_ = false;
};
