#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DispatchFixture.h"
#include "channel/ChannelSdk.h"
#include "core/Config.h"
#include "core/CoreContent.h"
#include "core/Health.h"
#include "core/PrefKeys.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/InputModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/GUI.h"
#include "engine/ui/UiModule.h"
#include "missions/ArrestationMain.h"
#include "missions/ManageMission.h"
#include "missions/OneRMission.h"
#include "missions/PoliceCity.h"
#include "scenes/FreeFlightContent.h"
#include "services/ServicesContent.h"
#include "traffic/TrafficCar.h"
#include "trafficsim/TrafficDriver.h"
#include "trafficsim/TrafficSpawner.h"
#include "vehicle/VehicleContent.h"
#include "world/WorldContent.h"

// The game itself, booted headless into the city on a 1280 x 720 phone with a fresh save, with
// the trace of the run: the dispatch as a player meets it.
class CityDispatchTest : public ::testing::Test {
protected:
    CityDispatchTest() : tracePath_(TracePath("city-dispatch")) {
        engine::PlayerPrefs::DeleteAll();
        PrefKeys::lang.Set("en");
        engine::Screen::SetResolution(1280, 720);
        engine::Screen::SetDpi(320.0f);
        channel::ChannelSdk::Configure(std::nullopt);
        RegisterContentOnce();
        previousSink_ = engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
        runtime.AddModule(std::make_unique<engine::InputModule>());
        runtime.AddModule(std::make_unique<engine::UiModule>());
        engine::AudioModule::Settings silent;
        silent.output = engine::AudioModule::Output::None;
        runtime.AddModule(std::make_unique<engine::AudioModule>(silent));
        engine::Trace::Open(tracePath_);
    }
    ~CityDispatchTest() override {
        // The city's skin goes with the next test's fresh state; the GUI must not keep it.
        engine::GUI::ResetState();
        engine::Trace::Close();
        engine::Debug::SetSink(previousSink_);
        engine::Time::SetTimeScale(1.0f);
    }

    // A start of the game: a fresh process state over whatever the save holds.
    void Boot() {
        Config::Reset();
        ManageMission::Current_task_Begin = false;
        engine::AudioListener::ResetGlobals();
        engine::Random::InitState(3);
        Health::nextSceneOverride.reset();
        runtime.LoadSceneNow("health");
        ASSERT_TRUE(RunUntil([] { return Config::Step == Config::stepInGameButNotReady; }, 2.0));
    }

    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const int frames = static_cast<int>(seconds / runtime.frameDeltaTime()) + 1;
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            runtime.Frame();
        }
        return done();
    }
    void RunFor(double seconds) { runtime.RunFor(seconds); }

    static engine::GameObject* Object(const char* name) { return engine::GameObject::Find(name); }
    static bool Shown(const char* name) {
        engine::GameObject* object = Object(name);
        return object && object->activeInHierarchy();
    }
    static bool Press(const char* name) {
        engine::GameObject* object = Object(name);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        return button && button->Press();
    }
    static PoliceCity* Dispatcher() { return Config::myPoliceDrift.get(); }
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

    std::vector<std::string> Events(const std::string& name) const {
        std::ifstream in(tracePath_);
        std::vector<std::string> found;
        for (std::string line; std::getline(in, line);) {
            if (line.find("\"event\":\"" + name + "\"") != std::string::npos) found.push_back(line);
        }
        return found;
    }
    static double TimeOf(const std::string& line) {
        return std::stod(line.substr(line.find("\"t\":") + 4));
    }

    engine::Runtime runtime;

private:
    static void RegisterContentOnce() {
        static bool done = false;
        if (done) return;
        done = true;
        RegisterServicesContent();
        RegisterCoreContent();
        RegisterWorldContent();
        RegisterVehicleContent();
        RegisterFreeFlightContent();
    }

    std::string tracePath_;
    engine::Debug::Sink previousSink_;
};
