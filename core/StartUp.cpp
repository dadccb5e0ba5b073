/*
 * Prepares each scene in a fixed order. Awake stores the language, runs the process set-up once
 * under a Config flag, and fills in absent service objects. A driving scene then gets its handling
 * preset and, if asked for, its car. The set-up copies the preferences into Config, and the car
 * creation later picks its resource from there.
 */
#include "core/StartUp.h"

#include "core/ChannelInfo.h"
#include "core/Config.h"
#include "core/CosSinFast.h"
#include "core/GameLanguage.h"
#include "core/PrefKeys.h"
#include "core/ScreenScale.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/ui/GUISkin.h"
#include "vehiclekit/VehicleController.h"

void StartUp::Awake() {
    GameLanguage::Store(ChannelInfo::LanguageOf(ChannelInfo::Channel()));
    // Has to come before CreatePlayerCar, which reads the Config::CAR loaded here.
    if (!Config::isInitailzed) InitializeProcess();
    EnsureServiceObjects();
    if (FromInGame) ChooseHandling();
    if (FromInGame && initCAR) CreatePlayerCar();
    // Only ever off: a guard the frame rate switched off this run stays off for the run.
    if (PrefKeys::checklowfps.Get() >= 2) Config::checkLowFps = false;
}

void StartUp::InitializeProcess() {
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
    engine::QualitySettings::SetQualityLevel(1, true);
    engine::Application::SetTargetFrameRate(60);
    ScreenScale::Apply(engine::Screen::width(), engine::Screen::height(), engine::Screen::dpi());
    LoadSavedProgress();
    Config::guiskin = engine::Resources::Load<engine::GUISkin>("MainGui");
    Config::AllControl = engine::GameObject::Find("AllControl");
    CosSinFast::InitTab();
    // The flag lasts as long as the process, so later scenes skip this whole method and go on with
    // the values already in Config instead of reading the preferences again.
    Config::isInitailzed = true;
}

void StartUp::LoadSavedProgress() {
    // Out-of-range values are kept as stored; the code that indexes with them guards itself.
    Config::COINS = PrefKeys::coins.Get();
    // A player with no stored rank reads as -1, which RankBadge::Index turns into badge 0.
    Config::RANK = PrefKeys::rank.Get();
    Config::CAR = PrefKeys::car.Get();
    Config::COLORSMOKE = engine::Color(PrefKeys::smokecolorR.Get(), PrefKeys::smokecolorG.Get(),
                                       PrefKeys::smokecolorB.Get(), 1.0f);
    Config::TIRE = PrefKeys::tire.Get();
    Config::RENDERER = PrefKeys::renderer.Get();
    Config::MaxSpeed = PrefKeys::maxspeed.Get();
    Config::DistanceKM = PrefKeys::distancekm.Get();
    // Switches are stored as ints; 0 is off and any other value counts as on.
    Config::leftHand = PrefKeys::lefthand.Get() != 0;
    Config::PadMode = PrefKeys::pad.Get();
    Config::Quality = PrefKeys::quality.Get();
    Config::muteAll = PrefKeys::muteall.Get() != 0;
    // Config only records the mute; this call carries it over to the audio listener.
    engine::AudioListener::SetPause(Config::muteAll);
    Config::muteMusic = PrefKeys::mutemusic.Get() != 0;
}

void StartUp::EnsureServiceObjects() {
    for (const char* name : serviceObjects) {
        // An object already present under this name is kept, so a scene start does not add a
        // second one.
        if (engine::GameObject::Find(name)) continue;
        // The new object takes the resource's name because the search above goes by exactly that
        // name. A resource that yields no object is skipped and the loop goes on with the next.
        if (engine::GameObject* created = engine::Resources::Instantiate(name))
            created->SetName(name);
    }
}

void StartUp::ChooseHandling() const {
    // Drift, once chosen, stays for the rest of the process.
    Config::MODE_DRIFT = forceModeNormalDrift == 2 || Config::MODE_DRIFT;
    // The preset is static, not part of one car, and Awake sets it before the player car is
    // created. Both cases are written, so a preset left by an earlier scene does not linger.
    VehicleController::behaviourPreset = Config::MODE_DRIFT ? BehaviourPreset::Drift : BehaviourPreset::Custom;
}

void StartUp::CreatePlayerCar() {
    // Each coordinate falls back to its own default, so with nothing saved the car starts at
    // (-319, 41, -985).
    const engine::Vector3 position(PrefKeys::lastposX.Get(), PrefKeys::lastposY.Get(),
                                   PrefKeys::lastposZ.Get());
    engine::GameObject* car = engine::Resources::Instantiate(CarResource(Config::CAR), position,
                                                             engine::Quaternion::identity());
    // When no car could be created, the scene simply starts without an object named "Player" from
    // here.
    if (car) car->SetName("Player");
}

std::string StartUp::CarResource(int car) {
    const std::string chosen = "car/Car" + std::to_string(car);
    const std::string first = "car/Car1";
    // With no car resources at all, instancing the chosen one logs the one missing-resource line.
    if (engine::Resources::HasPrefab(chosen) || !engine::Resources::HasPrefab(first)) return chosen;
    // With 99 saved and only car 1 available, the result is "car/Car1" while Config::CAR stays 99.
    engine::Debug::LogWarning("saved car " + std::to_string(car) +
                              " does not exist; driving car 1");
    return first;
}
