#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Config.h"
#include "core/Health.h"
#include "core/PrefKeys.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "missions/ArrestationMain.h"
#include "missions/ManageMission.h"
#include "missions/OneRMission.h"
#include "missions/PauseGui.h"
#include "missions/PoliceCity.h"
#include "tests/support/GameSession.h"
#include "traffic/TrafficCar.h"
#include "trafficsim/TrafficDriver.h"
#include "trafficsim/TrafficSpawner.h"
#include "vehicle/CarPhysics.h"

// The game itself, booted headless into the city on a 1280 x 720 phone with a fresh save, with
// the trace of the run: the dispatch as a player meets it.
class CityDispatchTest : public ::testing::Test, protected GameSession {
protected:
    CityDispatchTest() : GameSession(3) { PrefKeys::lang.Set("en"); }

    // A start of the game: a fresh process state over whatever the save holds.
    void Boot() {
        Config::Reset();
        ManageMission::Current_task_Begin = false;
        engine::AudioListener::ResetGlobals();
        engine::Random::InitState(3);
        Health::nextSceneOverride = "FreeFlight";
        runtime.LoadSceneNow("health");
        ASSERT_TRUE(RunUntil([] { return Config::Step == Config::stepInGameButNotReady; }, 2.0));
    }
    void RunFor(double seconds) { runtime.RunFor(seconds); }

    static PoliceCity* Dispatcher() { return Config::myPoliceDrift.get(); }
    static PauseGui* PauseDialog() {
        engine::GameObject* box = engine::GameObject::Find("PauseBox");
        return box ? box->GetComponent<PauseGui>() : nullptr;
    }
    static CarPhysics* PlayerPhysics() {
        engine::GameObject* car = engine::GameObject::Find("Player");
        return car ? car->GetComponent<CarPhysics>() : nullptr;
    }
    static ManageMission* Manager() { return Config::myMissionManager.get(); }
    static TrafficCar* Suspect() {
        return Config::currentRMISSION ? Config::currentRMISSION->ArrestCar.get() : nullptr;
    }
    static std::vector<TrafficCar*> Traffic() {
        std::vector<TrafficCar*> cars;
        for (const auto& driver : Dispatcher()->trafficSpawner->pool())
            cars.push_back(driver->GetComponent<TrafficCar>());
        return cars;
    }
    static int PausedCars() {
        int paused = 0;
        for (TrafficCar* car : Traffic()) paused += car->isPause;
        return paused;
    }

    // Waits for the next offer and answers it with the panel's accept button, then presses Go
    // on the briefing as soon as it offers it.
    void AcceptAndGo() {
        ASSERT_TRUE(RunUntil([] { return Dispatcher()->offering(); }, 60.0));
        ASSERT_TRUE(RunUntil([] { return Shown("btAccept"); }, 3.0));
        ASSERT_TRUE(Press("btAccept"));
        Go();
    }
    void Go() {
        ASSERT_TRUE(RunUntil([] { return Shown("BtGo"); }, 3.0));
        ASSERT_TRUE(Press("BtGo"));
        runtime.Frame();
        ASSERT_EQ(Config::Step, Config::stepInGame);
    }
    // The player's car put `metres` behind the suspect, facing the way it drives.
    void DriveUpToTheSuspect(float metres) {
        engine::GameObject* car = Object("Player");
        const engine::Transform* suspect = Suspect()->transform();
        car->transform()->SetPositionAndRotation(
            suspect->position() - suspect->forward() * metres + engine::Vector3{0, 1, 0},
            suspect->rotation());
        car->GetComponent<engine::Rigidbody>()->SetVelocity(engine::Vector3::zero());
        runtime.Frame();
    }
    // Rams the fleeing suspect until it is stopped.
    static void RamUntilArrested() {
        ArrestationMain* arrest = ArrestationMain::Instance.get();
        ASSERT_TRUE(arrest);
        for (int i = 0; i < 1000 && !arrest->isFinnished; ++i) arrest->SetCarDamage();
        ASSERT_TRUE(arrest->isFinnished);
    }

};
