#pragma once

#include <memory>
#include <optional>

#include "autoplay/Chase.h"
#include "autoplay/DialogPlayer.h"
#include "autoplay/CourseRun.h"
#include "autoplay/Errand.h"
#include "autoplay/Escorting.h"
#include "autoplay/SpeedRun.h"
#include "autoplay/GameScreen.h"
#include "autoplay/Pilot.h"
#include "autoplay/PlayerHands.h"
#include "autoplay/PoseWatch.h"
#include "autoplay/RandomInputs.h"
#include "autoplay/RewardPanelPlayer.h"
#include "engine/core/Behaviour.h"

// Plays the city as a player does, from what is on screen: answers the calls and dialogs,
// drives along the roads to the suspect with the lights on and rams it until it stops, drives
// to a goal's marker, threads a course's rings to its finish, runs flat out down a long
// straight, follows an escorted car, wanders
// the city between calls, rests in the pause dialog now and then, and respawns when the car is
// stuck for good. It closes the reward panels that come up. In a run that began in the menu it
// also takes the city's offers (coins, and time when an arrest's clock runs short) and now and
// then goes back to the menu. It acts only through PlayerHands. Each frame it also checks the
// poses, and every few seconds it writes the car's position into the trace.
class AutoplayDriver : public engine::Behaviour {
public:
    // Before the drive buttons' manager and the car's poll of them, so a decision drives in the
    // frame it is made.
    static constexpr int ExecutionOrder = -150;
    static constexpr float traceInterval = 5.0f;       // s between two "car" lines
    static constexpr float refreshInterval = 1.0f;     // s between two looks for missing widgets
    static constexpr float flippedTimeout = 4.0f;      // s upside down before a respawn
    static constexpr float lightsRetry = 2.0f;         // s between two taps on the lights button
    static constexpr float coinShare = 0.5f;           // of the missions: the coin offer
    static constexpr float timeShort = 25.0f;          // s left on the clock: the time offer

    void Awake() override;
    void Update() override;

private:
    void Drive(const CarView& car, float dt);
    void KeepLightsOn(bool chasing, float dt);
    void MaybeRest(float dt);
    DrivePlan Plan(const CarView& car, bool& onCall, float dt);
    void WatchForTrouble(const CarView& car, float dt);
    void AskForPause(DialogPlayer::PauseIntent intent, float rest);
    void TakeOffers();
    void MaybeLeave(float dt);
    void TraceCar(float dt);

    std::unique_ptr<Lookout> lookout_;
    std::unique_ptr<Chase> chase_;
    std::unique_ptr<Errand> errand_;
    std::unique_ptr<CourseRun> course_;
    std::unique_ptr<SpeedRun> speedRun_;
    std::unique_ptr<Escorting> escort_;
    GameScreen screen_;
    PlayerHands hands_;
    DialogPlayer dialogs_;
    Pilot pilot_;
    std::optional<RandomInputs> randomInputs_;
    std::optional<PoseWatch> poses_;
    RewardPanelPlayer panels_;
    bool fromMenu_ = false;
    bool offersDecided_ = false;
    bool wantCoins_ = false;
    bool wantTime_ = false;
    float untilLeave_ = 0.0f;
    float sinceRefresh_ = refreshInterval;
    float sinceTrace_ = 0.0f;
    float lightsWait_ = 0.0f;
    float untilRest_ = 0.0f;
    float flipped_ = 0.0f;
    float pauseWait_ = 0.0f;  // s before the driver may ask for another pause
};
