/*
 * Offers calls to the player one at a time. Two clocks in Update drive it: TimeBeforeMission runs
 * down in free driving and ends in LaunchInstruction, which picks and prepares a call, and
 * TimeToAccept then runs down to a refusal unless the player answers. The offered call is held in
 * Config::currentRMISSION, where the accept, refuse, retry and end paths read it, so it may be
 * cleared only after they are done with it. For arrests the class also picks and marks a suspect
 * and holds the traffic still.
 */
#include "missions/PoliceCity.h"

#include <algorithm>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "core/Utils.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/math/Mathf.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "hud/MapGui.h"
#include "missions/ArrestBeacon.h"
#include "missions/ArrestTarget.h"
#include "missions/CallTexts.h"
#include "missions/CanvasMission.h"
#include "missions/DispatchTestPanel.h"
#include "missions/ManageMission.h"
#include "missions/OneRMission.h"
#include "services/Constant.h"
#include "traffic/TrafficBuilder.h"
#include "traffic/TrafficCar.h"
#include "trafficsim/TrafficDriver.h"
#include "trafficsim/TrafficSpawner.h"

namespace {

using MissionType = Config::MissionType;

constexpr int stateCallAccepted = 10;  // reported to the channel

// Time limits of drive-to-goal calls, from the distance to the goal in metres.
constexpr float goalMetresPerMinute = 1750.0f;
constexpr float goalBaseTime = 14.0f;
constexpr float goalMinTime = 20.0f;
constexpr float goalMaxTime = 240.0f;

// Null counts as no arrest, so callers can pass the current call without checking it.
bool IsArrest(const OneRMission* call) {
    return call && call->Type == MissionType::Arrest;
}

void ShowObject(engine::GameObject* object, bool show) {
    if (object) object->SetActive(show);
}

}  // namespace

// --- set-up ---------------------------------------------------------------------------------

void PoliceCity::Awake() {
    Config::myPoliceDrift = this;
    // Flattens the groups into one list in their order and drops null entries, which lets
    // GetMissionFromID read each entry unchecked. The first entry is also its fallback.
    allMissions.clear();
    for (const OneTypeMission& group : allTypeMission) {
        for (const auto& call : group.allSubMission) {
            if (call) allMissions.push_back(call);
        }
    }
    if (engine::GameObject* map = engine::GameObject::Find("MapButton"))
        myMap = map->GetComponent<MapGui>();
    // A spawner assigned beforehand is kept. With none at all, PoolCars returns an empty list.
    if (!trafficSpawner) {
        if (engine::GameObject* spawner = engine::GameObject::Find(TrafficBuilder::spawnerName))
            trafficSpawner = spawner->GetComponent<trafficsim::TrafficSpawner>();
    }
    // The first wait has a length of its own; accepting, declining and a failed preparation each
    // set a different one later.
    TimeBeforeMission = TimeBeforeMissionAwake;
}

void PoliceCity::Start() {
    if (myMissionUI) myMissionUI->RefreshTotalCoin();
    if (IsDebug) StartTestMode();
}

// --- per frame ------------------------------------------------------------------------------

void PoliceCity::Update() {
    const float dt = engine::Time::deltaTime();
    // The offer runs before the countdown, so a call launched by CountDown keeps its full time to
    // accept until the next frame.
    if (TimeToAccept > 0.0f) RunOffer(dt);
    CountDown(dt);
}

// Running out of time has the same effect as the refuse button; only the trace tells the two
// apart, with "timeout" here.
void PoliceCity::RunOffer(float dt) {
    TimeToAccept -= dt;
    if (myMissionUI) myMissionUI->RefreshTimeAccept(TimeToAccept);
    if (TimeToAccept > 0.0f) return;
    engine::Trace::Emit("timeout");
    Refuse();
}

// The next call comes only while the player drives freely (or has just set off), with no call
// accepted; an open offer holds the countdown at or below zero.
void PoliceCity::CountDown(float dt) {
    if (IsDebug || Config::MissionStep != Config::mstepNone) return;
    if (!Config::Driving()) return;
    // Zero or less means that no countdown is running. Without this return, a new call would be
    // launched in every frame while an offer is open.
    if (TimeBeforeMission <= 0.0f) return;
    TimeBeforeMission -= dt;
    // The id counts only in debug mode, which never gets this far; here the stored order decides.
    if (TimeBeforeMission <= 0.0f) LaunchInstruction(-1);
}

// --- offering -------------------------------------------------------------------------------

void PoliceCity::LaunchInstruction(int id) {
    std::shared_ptr<OneRMission> call;
    if (!IsDebug) {
        call = ChoosePredefinedMission();
    } else {
        // Tells the trace that the call did not come from the stored order.
        lastOrderIndex_ = -1;
        call = id == -1 ? DirectMission : GetMissionFromID(id);
    }
    Config::currentRMISSION = call;
    if (!call) {
        // Nothing to offer, ever: the countdown stops.
        TimeBeforeMission = 0.0f;
        return;
    }
    if (!InitMission(*call)) {
        // Only an arrest without a suspect fails here. The stored order has already moved on, so
        // the next attempt takes the entry after this one.
        TimeBeforeMission = retryAfterFailure;
        Config::currentRMISSION = nullptr;
        return;
    }
    // The map stays off while the offer is open; EndOffer turns it on again for either answer.
    if (myMap) myMap->isActive = false;
    // A value above zero is what makes Update run the offer's clock.
    TimeToAccept = acceptTime;
    if (myMissionUI) myMissionUI->LaunchInstruction(false);
    if (InstructionBegin) InstructionBegin->Play();
    TraceOffer(*call);
}

void PoliceCity::TraceOffer(const OneRMission& call) const {
    engine::Trace::Emit("call")
        .Int("index", lastOrderIndex_)
        .Str("kind", OneRMission::TypeName(call.Type))
        .Int("reward", call.EarnCoin)
        .Float("timeLimit", call.Timeleft)
        .Int("id", call.ID)
        .Float("distance", call.Type == MissionType::GoA ? call.goalDistance : 0.0f);
}

// Walks MissionOrderID in a circle and keeps its place in the preferences. The next index is saved
// as soon as an entry is picked, so a refused call waits for its next turn. With three entries, a
// stored 2 picks the last one and saves 3; next time 3 is out of range, so entry 0 is picked and 1
// is saved.
std::shared_ptr<OneRMission> PoliceCity::ChoosePredefinedMission() {
    if (MissionOrderID.empty()) {
        // The flag limits the warning to the first time the order is found empty.
        if (!emptyOrderLogged_)
            engine::Debug::LogWarning("PoliceCity: the call order is empty; no call is offered");
        emptyOrderLogged_ = true;
        return nullptr;
    }
    int i = PrefKeys::currentmission.Get();
    // A stored index outside the order, below as well as beyond it, starts the order again.
    if (i < 0 || i >= static_cast<int>(MissionOrderID.size())) i = 0;
    PrefKeys::currentmission.Set(i + 1);
    engine::PlayerPrefs::Save();
    lastOrderIndex_ = i;
    return GetMissionFromID(MissionOrderID[i]);
}

// The first match wins if an id occurs twice. An unknown id falls back to the first call, so the
// result is null only when there are no calls at all, and LaunchInstruction then stops the
// countdown.
std::shared_ptr<OneRMission> PoliceCity::GetMissionFromID(int id) {
    for (const auto& call : allMissions) {
        if (call->ID == id) return call;
    }
    engine::Debug::LogWarning("Error, no mission ID " + std::to_string(id));
    return allMissions.empty() ? nullptr : allMissions.front();
}

// Draws a group by its weight, then a call from that group with equal use of the list. The weights
// are added up until the sum passes the draw: with 25, 25 and 50, a draw of 60 passes neither 25
// nor 50 and lands in the third group. When the weights add up to less than 100, a high draw can
// match none, and the first group is taken.
std::shared_ptr<OneRMission> PoliceCity::ChooseRandomMission() {
    if (allTypeMission.empty()) return nullptr;
    const int r = Utils::nbRandom(100);
    const OneTypeMission* chosen = nullptr;
    int sum = 0;
    for (const OneTypeMission& group : allTypeMission) {
        sum += group.Frequence;
        if (r < sum) {
            chosen = &group;
            break;
        }
    }
    if (!chosen) {
        engine::Debug::LogWarning("Error finding type misison -> Launch default type mission");
        chosen = &allTypeMission.front();
    }
    const auto& calls = chosen->allSubMission;
    if (calls.empty()) return nullptr;
    return calls[Utils::nbRandom(static_cast<int>(calls.size()))];
}

// Fills in the parts of a call that belong to this one offer. It returns false only when an arrest
// finds no suspect, which makes LaunchInstruction withdraw the call.
bool PoliceCity::InitMission(OneRMission& call) {
    switch (call.Type) {
        case MissionType::Arrest:
            // Has to come first: it draws the cause whose index the suspect's marker needs in the
            // next step.
            PrepareArrest(call);
            call.ArrestCar = ArrestMissionInit(call.ArrestCauseIndex);
            return static_cast<bool>(call.ArrestCar);
        case MissionType::GoA: {
            call.EarnCoin = call.DefaultCoin;
            const engine::Transform* player = Player();
            // Without a player the distance is 0, and the limit becomes the shortest one.
            const float d =
                player ? engine::Vector3::Distance(player->position(), call.position) : 0.0f;
            call.goalDistance = d;
            // At 1750 m this gives 60 + 14 = 74 s. At 100 m it gives about 17.4 s, which is raised
            // to 20, and beyond roughly 6590 m the limit stays at 240 s.
            call.Timeleft = engine::Mathf::Clamp(d / goalMetresPerMinute * 60.0f + goalBaseTime,
                                                 goalMinTime, goalMaxTime);
            WriteTimeLimit(call);
            return true;
        }
        case MissionType::ReachSpeed:
            call.EarnCoin = call.DefaultCoin;
            // The limit itself is the Timeleft the call already has; only its text is written
            // here.
            WriteTimeLimit(call);
            return true;
        case MissionType::Escort:
        case MissionType::Checkpoint:
            call.EarnCoin = call.DefaultCoin;
            return true;
    }
    return true;
}

// Draws the profile and the cause independently of each other. The message is composed from both,
// while the reward depends on the profile alone. The index of the cause is kept in the call, for
// the marker's material and for a retry.
void PoliceCity::PrepareArrest(OneRMission& call) {
    const int profile = Utils::nbRandom(profileCount);
    const bool chinese = CallTexts::Chinese();
    const std::vector<std::string>& causes = Causes(chinese);
    const int cause = Utils::nbRandom(static_cast<int>(causes.size()));
    if (causes.empty()) engine::Debug::LogWarning("PoliceCity: no arrest causes in the scene data");
    const std::string causeText = causes.empty() ? std::string() : causes[cause];
    call.ArrestProfile = static_cast<Config::ProfileType>(profile);
    call.ArrestCauseIndex = cause;
    if (chinese) {
        call.Message911CN = CallTexts::ArrestMessage(causeText, profile, true);
    } else {
        call.Message911 = CallTexts::ArrestMessage(causeText, profile, false);
    }
    call.EarnCoin = CallTexts::ArrestReward(call.ArrestProfile);
    WriteTimeLimit(call);
}

void PoliceCity::WriteTimeLimit(OneRMission& call) const {
    if (CallTexts::Chinese()) {
        call.SecondObjectifCN = CallTexts::TimeLimit(call.Timeleft, true);
    } else {
        call.SecondObjectif = CallTexts::TimeLimit(call.Timeleft, false);
    }
}

const std::vector<std::string>& PoliceCity::Causes(bool chinese) const {
    return chinese ? ArrestCauseCN : ArrestCause;
}

// --- the suspect ----------------------------------------------------------------------------

TrafficCar* PoliceCity::ArrestMissionInit(int cause) {
    // Cleared first, so that a failed search leaves no earlier suspect behind.
    currentArrestCar = nullptr;
    const std::vector<TrafficCar*> pool = PoolCars();
    const int start = Utils::nbRandom(static_cast<int>(pool.size()));
    const engine::Transform* player = Player();
    // The search needs the player's position and heading, so a missing player counts as no suspect
    // found.
    TrafficCar* suspect =
        player ? ArrestTarget::Find(pool, start, player->position(), player->eulerAngles().y)
               : nullptr;
    if (!suspect) {
        engine::Debug::Log("Error, no arrest car founded");
        return nullptr;
    }
    MarkSuspect(suspect, cause);
    return suspect;
}

// Turns a car into the waiting suspect; the car must not be null. The shared beacon gets its
// target and the car's own marker its material before either is shown. Each of these parts is
// optional, and a missing one is passed over.
void PoliceCity::MarkSuspect(TrafficCar* car, int cause) {
    currentArrestCar = car;
    car->SetArrestStatus(Config::ArrestStatusType::Wait);
    if (myArrestBeacon && car->ArrestBeacon)
        myArrestBeacon->InitSetTarget(car->ArrestBeacon->transform());
    if (car->ArrestBeaconRenderer) {
        // The cause is also the index of the material, so matArrestBeacon must keep the order of
        // the cause lists. An index outside it leaves the marker's material unchanged.
        if (cause >= 0 && cause < static_cast<int>(matArrestBeacon.size())) {
            car->ArrestBeaconRenderer->SetSharedMaterial(matArrestBeacon[cause]);
        } else {
            engine::Debug::LogWarning("PoliceCity: no suspect-marker material for cause " +
                                      std::to_string(cause));
        }
    }
    ShowObject(myArrestBeacon ? myArrestBeacon->gameObject() : nullptr, true);
    ShowObject(car->ArrestBeacon.get(), true);
    // The trace identifies the suspect by its driver's place in the pool, or by -1 when it has no
    // driver.
    const auto* driver = car->trafficAI.get();
    engine::Trace::Emit("suspect").Int("car", driver ? driver->poolIndex() : -1);
}

// Prepares the current call for another attempt. A call that is no arrest needs nothing and
// returns true. An arrest keeps its suspect while that car is eligible, driven, not parked and not
// crashed; otherwise a new one is sought with the same cause, so the message of the call still
// fits. False means that no suspect was found.
bool PoliceCity::MarkSuspectAgain() {
    OneRMission* call = Config::currentRMISSION.get();
    if (!IsArrest(call)) return true;
    TrafficCar* car = call->ArrestCar.get();
    const bool stillThere =
        ArrestTarget::Eligible(car) && car->trafficAI && !car->trafficAI->parked() && !car->crashed;
    if (stillThere) {
        MarkSuspect(car, call->ArrestCauseIndex);
    } else {
        car = ArrestMissionInit(call->ArrestCauseIndex);
        call->ArrestCar = car;
    }
    // As on accept, the traffic waits for the relaunch, so the suspect is where the player left it.
    PauseTraffic(true, false);
    return car != nullptr;
}

void PoliceCity::ArrestMissionEnd() {
    CancelInvoke();
    ReleaseSuspect();
}

// Finds the suspect through the current call, so it must run before Config::currentRMISSION is
// cleared. The shared beacon is hidden even when there is no call or no car.
void PoliceCity::ReleaseSuspect() {
    OneRMission* call = Config::currentRMISSION.get();
    if (TrafficCar* car = call ? call->ArrestCar.get() : nullptr) {
        car->SetArrestStatus(Config::ArrestStatusType::None);
        ShowObject(car->ArrestBeacon.get(), false);
    }
    ShowObject(myArrestBeacon ? myArrestBeacon->gameObject() : nullptr, false);
}

std::vector<TrafficCar*> PoliceCity::PoolCars() const {
    std::vector<TrafficCar*> cars;
    if (!trafficSpawner) return cars;
    // A missing driver goes in as null, which keeps the positions equal to those in the pool;
    // whoever walks the list has to check each entry.
    for (const auto& driver : trafficSpawner->pool())
        cars.push_back(driver ? driver->GetComponent<TrafficCar>() : nullptr);
    return cars;
}

void PoliceCity::PauseTraffic(bool yes, bool setSpeedInit) {
    for (TrafficCar* car : PoolCars()) {
        if (car) car->SetPause(yes, setSpeedInit);
    }
}

// Looked up by name at each call and null when there is no such object, which both callers handle.
engine::Transform* PoliceCity::Player() const {
    engine::GameObject* car = engine::GameObject::Find("Player");
    return car ? car->transform() : nullptr;
}

// --- answers --------------------------------------------------------------------------------

void PoliceCity::OnClickAcceptMission() {
    if (!offering() || !Config::currentRMISSION) return;
    engine::Trace::Emit("accept");
    // Stops the offer's clock; if it ran on, RunOffer would refuse the call that was just
    // accepted.
    TimeToAccept = 0.0f;
    engine::Resources::Instantiate("Fade");
    if (ManageMission* manager = Config::myMissionManager.get()) manager->PreLaunchMission();
    EndOffer();
    if (myMissionUI) myMissionUI->ShowDialog(-1);
    // The traffic stands still from here on, so the suspect does not drive away before the mission
    // begins. EndMission sets it moving again.
    if (IsArrest(Config::currentRMISSION.get())) PauseTraffic(true, false);
    // Runs once the mission is over and the car is back in free driving.
    TimeBeforeMission = afterMissionMin + static_cast<float>(Utils::nbRandom(afterMissionSpread));
    if (Constant* channel = Constant::instance.get()) channel->changeState(stateCallAccepted);
}

void PoliceCity::OnClickRefuseMission() {
    if (!offering() || !Config::currentRMISSION) return;
    engine::Trace::Emit("refuse");
    Refuse();
}

// Shared by the refuse button and the timeout. The arrest is ended while the call is still
// current, because ReleaseSuspect reads the car from it; only then is the call cleared and the
// wait after a decline started.
void PoliceCity::Refuse() {
    TimeToAccept = 0.0f;
    EndOffer();
    if (InstructionEnd) InstructionEnd->Play();
    if (IsArrest(Config::currentRMISSION.get())) ArrestMissionEnd();
    Config::currentRMISSION = nullptr;
    TimeBeforeMission = TimeBeforeMissionAfterDecline;
}

// Takes back what LaunchInstruction switched on, namely the map lock, the offer's display and its
// sound. Accepting and refusing both pass through here.
void PoliceCity::EndOffer() {
    if (myMap) myMap->isActive = true;
    if (myMissionUI) myMissionUI->EndInstruction();
    if (InstructionBegin && InstructionBegin->isPlaying()) InstructionBegin->Stop();
}

// Releases the traffic and the suspect of an arrest, then changes the dialog. The call stays in
// Config::currentRMISSION, and the wait for the next one was already set on accepting.
void PoliceCity::EndMission() {
    if (IsArrest(Config::currentRMISSION.get())) {
        PauseTraffic(false, false);
        ArrestMissionEnd();
    }
    if (myMissionUI) myMissionUI->ShowDialog(0);
}

// --- test mode ------------------------------------------------------------------------------

void PoliceCity::StartTestMode() {
    // In debug mode -1 offers DirectMission. CountDown does nothing in this mode, so no further
    // call comes by itself.
    LaunchInstruction(-1);
    // DirectWin goes first when both switches are set. Either way the manager is looked up when
    // the delay has passed, not now, and nothing happens if there is none by then.
    if (DirectWin) {
        Invoke("DirectWin", debugWinDelay, [] {
            if (ManageMission* manager = Config::myMissionManager.get()) manager->WinMission();
        });
    } else if (DirectLose) {
        Invoke("DirectLose", debugWinDelay, [] {
            Config::failedExplication = "DEBUG";
            if (ManageMission* manager = Config::myMissionManager.get()) manager->LostMission();
        });
    }
}

void PoliceCity::OnGUI() {
    if (IsDebug) DispatchTestPanel::Draw(*this);
}
