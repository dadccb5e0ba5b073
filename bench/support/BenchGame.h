#pragma once

#include <memory>

#include "core/Config.h"
#include "core/CoreContent.h"
#include "engine/audio/AudioModule.h"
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

    // A quiet log, an empty save, the play settings at their defaults, 1280 x 720 at 320 dpi.
    static void Reset() {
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
