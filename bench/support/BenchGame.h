#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/Config.h"
#include "core/CoreContent.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputModule.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UiModule.h"
#include "scenes/FreeFlightContent.h"
#include "services/ServicesContent.h"
#include "vehicle/VehicleContent.h"
#include "world/WorldContent.h"

// The game as a benchmark starts it, the same for every program that measures the city: a
// fresh process state on the phone the game is laid out for, the city's content, and the
// modules of a headless run.
class BenchGame {
public:
    BenchGame() = delete;

    // The notification schedule and painted bodies are files: they go to a folder of the
    // bench's own, not where the bench was started.
    static void UseOwnDataFolder() {
        static const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                                  ("citypatrol-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data);
        engine::Application::SetPersistentDataPath(data.string());
    }

    // A quiet log, an empty save in the bench's own folder, the play settings at their
    // defaults, 1280 x 720 at 320 dpi.
    static void Reset() {
        UseOwnDataFolder();
        engine::Debug::SetQuiet(true);
        engine::PlayerPrefs::DeleteAll();
        Config::Reset();
        engine::Screen::SetResolution(1280, 720);
        engine::Screen::SetDpi(320.0f);
    }

    // Everything the city scene is built from; registered once per process.
    static void RegisterCity() {
        RegisterServicesContent();
        RegisterCoreContent();
        RegisterWorldContent();
        RegisterVehicleContent();
        RegisterFreeFlightContent();
    }

    // Input, the UI and silent audio, as a headless game has them.
    static engine::UiModule* AddHeadlessModules(engine::Runtime& runtime) {
        runtime.AddModule(std::make_unique<engine::InputModule>());
        engine::UiModule* ui = runtime.AddModule(std::make_unique<engine::UiModule>());
        engine::AudioModule::Settings silent;
        silent.output = engine::AudioModule::Output::None;
        runtime.AddModule(std::make_unique<engine::AudioModule>(silent));
        return ui;
    }
};
