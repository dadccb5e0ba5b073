#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "channel/ChannelSdk.h"
#include "core/Config.h"
#include "core/CoreContent.h"
#include "core/Health.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "garage/MenuContent.h"
#include "missions/ManageMission.h"
#include "scenes/FreeFlightContent.h"
#include "services/LocalizationManager.h"
#include "services/ServicesContent.h"
#include "tests/support/DataFolder.h"
#include "tests/support/TraceCapture.h"
#include "vehicle/VehicleContent.h"
#include "world/WorldContent.h"

// The game itself as a test meets it: the whole content, a fresh process state with an empty
// save on a 1280 x 720 phone, a headless runtime with input, UI and silent audio, the warnings
// and errors of the run, and its trace in a file of this test's own (test processes run side
// by side). Fixtures derive from it beside ::testing::Test.
class GameSession {
public:
    explicit GameSession(std::uint64_t seed) {
        Config::Reset();
        LocalizationManager::Reset();
        ManageMission::Current_task_Begin = false;
        engine::PlayerPrefs::DeleteAll();
        engine::AudioListener::ResetGlobals();
        engine::Random::InitState(seed);
        engine::Screen::SetResolution(1280, 720);
        engine::Screen::SetDpi(320.0f);
        channel::ChannelSdk::Configure(std::nullopt);
        Health::nextSceneOverride.reset();
        RegisterServicesContent();
        RegisterCoreContent();
        RegisterWorldContent();
        RegisterVehicleContent();
        RegisterFreeFlightContent();
        RegisterMenuContent();
        previousSink_ =
            engine::Debug::SetSink([this](engine::LogLevel level, std::string_view line) {
                if (level != engine::LogLevel::Info) problems.emplace_back(line);
            });
        runtime.AddModule(std::make_unique<engine::InputModule>());
        ui = runtime.AddModule(std::make_unique<engine::UiModule>());
        engine::AudioModule::Settings silent;
        silent.output = engine::AudioModule::Output::None;
        runtime.AddModule(std::make_unique<engine::AudioModule>(silent));
        trace_.emplace("game");
    }
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession() {
        // The city's skin goes with the next test's fresh state; the GUI must not keep it.
        engine::GUI::ResetState();
        trace_.reset();
        engine::Debug::SetSink(previousSink_);
        engine::Time::SetTimeScale(1.0f);
    }

    // Boots like `citypatrol --scene FreeFlight` (or the scene a test chose): the splash, then
    // straight into the city.
    void Boot(double seconds) {
        if (!Health::nextSceneOverride) Health::nextSceneOverride = "FreeFlight";
        runtime.LoadSceneNow("health");
        runtime.RunFor(seconds);
    }
    // Boots like `citypatrol`: the splash, then the main menu.
    void BootToMenu(double seconds) {
        Health::nextSceneOverride.reset();
        runtime.LoadSceneNow("health");
        runtime.RunFor(seconds);
    }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const int frames = static_cast<int>(seconds / runtime.frameDeltaTime()) + 1;
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            runtime.Frame();
        }
        return done();
    }

    static engine::GameObject* Object(const std::string& name) {
        return engine::GameObject::Find(name);
    }
    static bool Shown(const std::string& name) {
        engine::GameObject* object = Object(name);
        return object && object->activeInHierarchy();
    }
    // The text on the object of that name, or in its children (a button's caption).
    static std::string TextOf(const std::string& name) {
        engine::GameObject* object = Object(name);
        auto* text = object ? object->GetComponentInChildren<engine::Text>() : nullptr;
        return text ? text->text() : std::string();
    }
    // A key or a gamepad button as the devices send it: down in one frame, up in the next.
    void Tap(engine::KeyCode key) {
        engine::Input::InjectKeyDown(key);
        runtime.Frame();
        engine::Input::InjectKeyUp(key);
        runtime.Frame();
    }
    void Tap(engine::GamepadButton button) {
        engine::Input::InjectGamepadButtonDown(button);
        runtime.Frame();
        engine::Input::InjectGamepadButtonUp(button);
        runtime.Frame();
    }
    // Presses the UI button on the object of that name, as a finger would.
    static bool Press(const std::string& name) {
        engine::GameObject* object = Object(name);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        return button && button->Press();
    }

    // The trace lines of one event so far.
    std::vector<std::string> TraceLines(const std::string& event) const {
        return trace_->Events(event);
    }
    static double TimeOf(const std::string& line) {
        return std::stod(line.substr(line.find("\"t\":") + 4));
    }

    engine::Runtime runtime;
    engine::UiModule* ui = nullptr;
    std::vector<std::string> problems;  // warnings and errors of the run

private:
    DataFolder dataFolder_;
    // Opened once the session is set up, closed before the runtime's objects go.
    std::optional<TraceCapture> trace_;
    engine::Debug::Sink previousSink_;
};
